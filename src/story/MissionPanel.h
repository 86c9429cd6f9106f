#pragma once
#include <memory>

#include "display/BasePanel.h"
#include "story/IMissionPanel.h"

class BaseTimeBar;
class Button;
class DynamicText;
class GemsInfo;
class KeysInfo;
class Text;
namespace platform {
class MovieClip;
}

// The strip along the bottom of a mission's screens: the energy and the time to its next point,
// the mission's score against its target as a text and a bar, a row of stars (modes done against
// the mission's target), the gem and key counters, MENU and NEXT. NEXT leads on once its owner
// makes it active; inactive, it opens the stars tutorial. Given points just won, the score counts
// them in.
class MissionPanel : public BasePanel, public IMissionPanel {
public:
    static constexpr int64_t kScorePulseDelayMs = 1500;
    static constexpr int64_t kScoreShowMs = 2000;
    static constexpr double kScorePulseSeconds = 0.7;
    static constexpr double kScorePulseScale = 1.4;

    explicit MissionPanel(int scoreToAdd = -1);
    void init() override;
    void destroy() override;

    void activeNextBtn() override;
    void unActiveNextBtn() override;
    void animEnergy(const CustomEvents* e = nullptr) override;

    const std::shared_ptr<DynamicText>& energyTxt() const { return _energyTxt; }
    void setEnergyTxt(std::shared_ptr<DynamicText> text) { _energyTxt = std::move(text); }
    const std::shared_ptr<Text>& scoreTxt() const { return _scoreTxt; }
    const std::shared_ptr<DynamicText>& timeToNextEnergy() const { return _timeToNextEnergy; }
    const std::shared_ptr<BaseTimeBar>& progressBar() const { return _progressBar; }
    const std::shared_ptr<KeysInfo>& keysInfo() const { return _keysInfo; }
    const std::shared_ptr<GemsInfo>& gemsInfo() const { return _gemsInfo; }
    const std::shared_ptr<Button>& nextBtn() const { return _nextBtn; }
    // The star row, done stars first.
    const std::vector<std::shared_ptr<platform::DisplayObject>>& stars() const { return _stars; }

protected:
    void createXml() override;
    void graphicsAdded() override;

private:
    void addProgressBar(unsigned mission, uint32_t score);
    void addStars(unsigned mission);
    void addTexts(uint32_t score, double target);
    void startScoreAnimation(uint32_t score, double target);
    void setNextPicture(const std::string& picture, uint32_t textColour);
    void onBtnClicked(CustomEvents& e);
    void onGlobalEnd(CustomEvents& e);

    std::shared_ptr<BaseTimeBar> _progressBar;
    std::shared_ptr<DynamicText> _energyTxt;
    std::shared_ptr<Text> _scoreTxt;
    std::shared_ptr<DynamicText> _timeToNextEnergy;
    std::shared_ptr<KeysInfo> _keysInfo;
    std::shared_ptr<GemsInfo> _gemsInfo;
    std::shared_ptr<Button> _nextBtn;
    std::shared_ptr<platform::MovieClip> _blik;
    std::vector<std::shared_ptr<platform::DisplayObject>> _stars;
    int _scoreToAdd;
};
