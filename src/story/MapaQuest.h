#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "story/BaseMap.h"

class LeafsManager;
class SceneInfo;
class MissionPanel;

// The map of one mission: fourteen scene pictures pinned on a board, four of them active by one
// of three patterns (three hidden-object scenes and the mini-game), each active one with a grey
// star per mode and a silver one over it per mode done; the others darkened and deaf. Which
// pictures stand where, and the pattern, are drawn the first time a mission is shown and kept in
// its record. The mission panel runs along the bottom; the map slides down into place.
class MapaQuest : public BaseMap {
public:
    static constexpr unsigned kActiveSlots = 4;
    static constexpr double kShift = 84;
    static constexpr int64_t kSlideMs = 1000;
    using Pattern = std::array<unsigned, kActiveSlots>;
    static constexpr std::array<Pattern, 3> patterns_activeBtnsIndexArr = {{{1, 7, 9, 11}, {3, 5, 8, 10}, {4, 6, 12, 13}}};

    explicit MapaQuest(unsigned starsToComplete = 0);
    void init() override;
    void destroy() override;

    int currentPattern() const { return _currentPattern; }
    // The pool of the mission, before any draw.
    const std::vector<std::string>& patternHoOrder() const { return _patternHoOrder; }
    const std::shared_ptr<MissionPanel>& panel() const { return _panel; }
    const std::vector<std::shared_ptr<platform::DisplayObject>>& patternsGraphArr() const { return _patternsGraphArr; }
    const std::shared_ptr<LeafsManager>& leafs() const { return _leafs; }

    // The picture pool of a mission, in its fixed order, with the later scenes in place.
    static std::vector<std::string> poolFor(unsigned mission);
    // A slot button's name for a picture: "ho12" gives "ho_12", the mini-game "math_1".
    static std::string buttonNameFor(const std::string& picture);

protected:
    void graphicsAdded() override;
    void onAddedToStage() override;
    void prepareMainBtn() override;

private:
    void choosePattern();
    std::vector<std::string> slotOrder();
    std::vector<std::string> drawOrder() const;
    bool isShowableOrder(const std::vector<std::string>& order) const;
    void addStars(Button& button, const SceneInfo& slot);
    void applyNextRule();

    unsigned _mission = 0;
    int _currentPattern = 0;
    std::vector<std::string> _patternHoOrder;
    std::vector<std::shared_ptr<platform::DisplayObject>> _patternsGraphArr;
    std::shared_ptr<MissionPanel> _panel;
    std::shared_ptr<LeafsManager> _leafs;
};
