#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/CustomEvents.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelData.h"
#include "platform/display/Sprite.h"

class Text;
class TimeManager;

// A countdown bar on the level clock: every `frequency` ticks the count goes down by one and the
// mask over the progress picture shrinks to the part left. At the end count it stops listening
// and posts TIME_END on itself, once; its owner decides what the end means. Unstarted, it is a
// progress bar that shows what redrawTimeBar() gives it.
//
// Made with std::make_shared, not platform::make: init() is the start of the count, which the
// owner calls when it wants the bar to run.
class BaseTimeBar : public platform::Sprite {
public:
    static constexpr int64_t kMaskTweenMs = 400;
    static constexpr double kComboVolume = 0.4;

    BaseTimeBar(std::shared_ptr<const platform::PixelData> frame, int start, uint32_t fillColor, double fillX,
                double fillY, double fillWidth, double fillHeight,
                std::shared_ptr<const platform::PixelData> background = nullptr, unsigned frequency = 1,
                double alpha = 1, int end = 0, double rotation = 0, bool isTimeText = false,
                std::shared_ptr<const platform::PixelData> progressBarGraph = nullptr,
                bool isHourFormat = false, bool isCombo = false);
    ~BaseTimeBar() override;

    // One tick of the level clock. Overrides run this first.
    virtual void onTick(CustomEvents& e);
    // Shrinks the mask to the part left (at most full), with the combo sound and the text.
    virtual void calculateScale();
    // Starts a stopped level clock and follows its ticks. A bar that has ended stays ended.
    void init() override;
    // Shows value / start at once; the count is not changed.
    virtual void redrawTimeBar(unsigned value);
    // Stop and go on following the clock (the clock itself runs on). Twice is the same as once.
    virtual void pauseTime();
    virtual void resumeTime();
    // Stops following the clock, drops the text and every part and detaches. A second call does
    // nothing.
    virtual void destroy();

    int currentStart() const { return _currentStart; }
    // Stores the count and moves the mask there, beyond full too; the text and the end wait for
    // the next tick.
    void setCurrentStart(int value);
    // The owner's own value; the bar never changes it.
    int currentTime() const { return _currentTime; }
    void setCurrentTime(int value) { _currentTime = value; }
    const std::shared_ptr<Text>& timeTxt() const { return _timeTxt; }

    int start() const { return _start; }
    int end() const { return _end; }
    bool ended() const { return _ended; }
    bool listening() const;
    // The shape of the visible part; it masks the progress picture when there is one.
    const std::shared_ptr<platform::Sprite>& progressMask() const { return _mask; }
    const std::shared_ptr<platform::DisplayObject>& progressBar() const { return _progressBar; }
    const std::shared_ptr<platform::Bitmap>& frame() const { return _frame; }

    // The count as the text shows it: plain, or m:ss ("1:15", "0:05").
    static std::string countText(int count, bool isHourFormat);

protected:
    // value / start, or 0 for a bar of no length.
    double ratio(double value) const;
    void tweenMask(double scale);

    std::shared_ptr<platform::Bitmap> _frame;
    std::shared_ptr<platform::Bitmap> _background;
    std::shared_ptr<platform::DisplayObject> _progressBar;
    std::shared_ptr<platform::Sprite> _mask;
    std::shared_ptr<Text> _timeTxt;
    int _start;
    int _end;
    int _currentStart;
    unsigned _frequency;
    unsigned _currentFrequency = 1;
    bool _isTimeText;
    bool _isHourFormat;
    bool _isCombo;
    int _currentTime = 0;

private:
    void subscribe();
    void unsubscribe();

    std::weak_ptr<TimeManager> _clock;
    bool _ended = false;
    bool _destroyed = false;
};
