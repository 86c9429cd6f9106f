#pragma once
#include <array>
#include <memory>

#include "story/BaseResultScreen.h"

// The window after a won play: the time bonus, the play's points, their sum and the gems found,
// fading in one after the other, the played picture, and the mission panel counting the points
// into the mission. It makes NEXT active when the mission is complete, and then, once in the
// highest mission reached, has the story controller show the mission-complete dialogue.
class PointSummary : public BaseResultScreen {
public:
    static constexpr int kMissionCompleteDialog = 6;
    static constexpr int64_t kRowFadeMs = 500;
    static constexpr int64_t kRowStepMs = 500;
    static constexpr int64_t kStarDelayMs = 2000;

    PointSummary(unsigned sceneNum, unsigned timeScore = 0, unsigned bonusScore = 0, bool timer = false,
                 bool clickThis = false);
    void init() override;
    // Clears the gems of the play, then the shared teardown.
    void destroy() override;

    unsigned sceneNum() const { return _sceneNum; }
    // Time score, accuracy, level score, photos.
    const std::array<std::shared_ptr<Text>, 4>& rowValues() const { return _rowValues; }
    // Whether the mission is complete, so NEXT leads on.
    bool nextActive() const { return _nextActive; }

protected:
    void createXml() override;

private:
    void addRows();
    void applyNextRule();
    void showChosenPicture();

    unsigned _sceneNum;
    unsigned _timeScore;
    unsigned _bonusScore;
    std::array<std::shared_ptr<Text>, 4> _rowValues;
    bool _nextActive = false;
};
