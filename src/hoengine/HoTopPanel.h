#pragma once
#include <memory>

#include "core/CustomEvents.h"
#include "display/BasePanel.h"
#include "hoengine/PanelTimeBar.h"

class BaseTimeBar;
class Button;
class DynamicText;
class Text;
namespace platform {
class MovieClip;
class Tween;
}

// The strip along the top of a hidden-object scene: the level clock, the combo bar, the gems
// picked in this scene and the time boosters. Two finds within 2 s of real time start a combo,
// which holds the level clock's bar and text still (the clock itself ticks on) while the combo
// bar, filled by each further find up to 12 s, runs down. A booster adds 30 s. When the clock runs
// out the panel posts TIME_END on the bus.
class HoTopPanel : public BasePanel {
public:
    static constexpr int kComboFull = 12;
    static constexpr int64_t kComboWindowMs = 2000;
    static constexpr int kBoosterSeconds = 30;
    static constexpr double kIceAlpha = 0.05;
    static constexpr double kSoundVolume = 0.5;

    void itemClicked();
    bool isCombo() const { return _isCombo; }
    const std::shared_ptr<PanelTimeBar>& progress_bar() const { return _progress_bar; }
    void setProgress_bar(std::shared_ptr<PanelTimeBar> bar) { _progress_bar = std::move(bar); }
    void destroy() override;

    const std::shared_ptr<BaseTimeBar>& combo() const { return _combo; }
    int comboMultiplication() const { return _comboMultiplication; }
    unsigned clickCount() const { return _iClickCount; }
    const std::shared_ptr<Button>& giftsButton() const { return _giftsButton; }
    const std::shared_ptr<Text>& gemsText() const { return _gemsText; }
    const std::shared_ptr<DynamicText>& addTimePackNum() const { return _addTimePackNum; }
    const std::shared_ptr<platform::Bitmap>& ice() const { return _ice; }

    // 2 in mission 10 and from mission 30 on, else 3.
    static int comboMultiplicationFor(unsigned mission);

protected:
    void createXml() override;
    void graphicsAdded() override;

private:
    void buildLevelClock();
    void buildComboBar();
    void buildOverlays();
    void buildCounts();
    void startCombo();
    void onClockEnd(CustomEvents& e);
    void onComboEnd(CustomEvents& e);
    void onButtonClicked(CustomEvents& e);
    void onGemsCount(CustomEvents& e);
    void addTimePack();
    void fadeIce(double alpha, int64_t delayMs);
    void playSound(const char* name) const;

    std::shared_ptr<PanelTimeBar> _progress_bar;
    std::shared_ptr<BaseTimeBar> _combo;
    std::shared_ptr<Button> _giftsButton;
    std::shared_ptr<Text> _gemsText;
    std::shared_ptr<DynamicText> _addTimePackNum;
    unsigned _iClickCount = 0;
    bool _isCombo = false;
    int _comboMultiplication = 3;
    std::shared_ptr<platform::Bitmap> _ice;
    std::shared_ptr<platform::DisplayObject> _gemIco;
    std::shared_ptr<platform::MovieClip> _blikM, _blikCombo, _blikOnTimeCombo;
    std::shared_ptr<platform::Tween> _clickReset;
};
