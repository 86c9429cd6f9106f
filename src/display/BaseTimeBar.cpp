/*
 * Counts down on the ticks of the level clock and shows the part left by scaling a mask. The
 * constructor puts the parts together without starting anything; init() or resumeTime() subscribes
 * to the clock, and each tick may lower the count, move the mask and update the text. When the
 * count reaches the end value, the bar unsubscribes, marks itself ended and posts TIME_END. The
 * clock is held weakly, and the pause, end, teardown and destructor paths all leave it through
 * unsubscribe().
 */
#include "display/BaseTimeBar.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "display/Text.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shape.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr uint32_t kMaskColour = 0xBCA361;
constexpr double kMaskInset = 20;  // the mask leaves this much of the picture out on each side
constexpr double kMaskCorner = 5;
constexpr uint32_t kTextColour = 0x84684F;

platform::DropShadowFilter textShadow() {
    platform::DropShadowFilter shadow;
    shadow.distance = 2;
    shadow.angle = 45;
    shadow.color = 0x000000;
    shadow.alpha = 1;
    shadow.blurX = shadow.blurY = 3;
    shadow.strength = 0.8;
    return shadow;
}

}  // namespace

BaseTimeBar::BaseTimeBar(std::shared_ptr<const platform::PixelData> frame, int start, uint32_t fillColor,
                         double fillX, double fillY, double fillWidth, double fillHeight,
                         std::shared_ptr<const platform::PixelData> background, unsigned frequency,
                         double alpha, int end, double rotation, bool isTimeText,
                         std::shared_ptr<const platform::PixelData> progressBarGraph, bool isHourFormat,
                         bool isCombo)
    : _start(start),
      _end(end),
      _currentStart(start),
      _frequency(frequency),
      _isTimeText(isTimeText),
      _isHourFormat(isHourFormat),
      _isCombo(isCombo) {
    if (_start <= 0) platform::log("BaseTimeBar: a bar of ", _start, " units shows empty");
    // onTick() takes a remainder by this number, so zero must not get through.
    if (_frequency == 0) {
        platform::log("BaseTimeBar: a frequency of 0 steps on every tick");
        _frequency = 1;
    }
    if (background) {
        _background = platform::make<platform::Bitmap>(std::move(background));
        addChild(_background);
    }
    // The mask is made in both forms: the steps shrink it whether or not it shows anything.
    _mask = platform::make<platform::Sprite>();
    if (progressBarGraph) {
        const double w = progressBarGraph->width(), h = progressBarGraph->height();
        _progressBar = platform::make<platform::Bitmap>(std::move(progressBarGraph));
        _mask->graphics.beginFill(kMaskColour);
        // A picture 200 wide gets a mask of 160; one 30 wide would get -10, which is raised to 0.
        // Drawing from x 0 keeps the left edge in place when the mask is scaled, so an unrotated
        // bar empties from the right.
        _mask->graphics.drawRoundRect(0, 0, std::max(0.0, w - 2 * kMaskInset), h, kMaskCorner, kMaskCorner);
        _mask->graphics.endFill();
        _mask->setX(kMaskInset);
        _mask->setRotation(rotation);
        addChild(_mask);
        _progressBar->setMask(_mask);
    } else {
        auto fill = platform::make<platform::Shape>();
        fill->graphics.beginFill(fillColor, alpha);
        fill->graphics.drawRect(0, -4, fillWidth, fillHeight);
        fill->graphics.endFill();
        fill->setPosition(fillX, fillY);
        fill->setRotation(rotation);
        _progressBar = fill;
    }
    addChild(_progressBar);
    if (frame) {
        _frame = platform::make<platform::Bitmap>(std::move(frame));
        addChild(_frame);
    }
    // Centred across the whole bar; the mask keeps its place.
    const double barWidth = getBounds(this).width;
    for (const std::shared_ptr<platform::DisplayObject>& part :
         {std::static_pointer_cast<platform::DisplayObject>(_background), _progressBar,
          std::static_pointer_cast<platform::DisplayObject>(_frame)}) {
        if (part) part->setX((barWidth - part->width()) / 2);
    }
    if (_isTimeText) {
        _timeTxt = platform::make<Text>(countText(_start, _isHourFormat), Text::kTimesBd, 28, 1, kTextColour,
                                        "center", false, false, platform::FilterList{textShadow()}, false);
        _timeTxt->setPosition(-18, 50);
        addChild(_timeTxt);
    }
}

// Covers a bar that is dropped without destroy(), which must not stay registered with the clock.
BaseTimeBar::~BaseTimeBar() {
    unsubscribe();
}

std::string BaseTimeBar::countText(int count, bool isHourFormat) {
    return isHourFormat ? Constants::getHourlyFormat(count) : std::to_string(count);
}

// With a start of 60, a value of 15 gives 0.25. The result is not limited, so 90 gives 1.5;
// callers that need a full bar at most clamp it themselves.
double BaseTimeBar::ratio(double value) const {
    return _start > 0 ? value / _start : 0;
}

void BaseTimeBar::tweenMask(double scale) {
    platform::Runtime::current().tweens().to(_mask, kMaskTweenMs, {{"scaleX", scale}},
                                             platform::TweenOptions().overwrite());
}

void BaseTimeBar::init() {
    if (_ended || _destroyed) return;
    auto clock = TimeManager::getInstance();
    if (clock->isStop()) clock->startTime();
    subscribe();
}

void BaseTimeBar::onTick(CustomEvents&) {
    if (_ended || _destroyed) return;  // a tick already under way when the bar stopped listening
    // The tick counter starts at 1, so with a frequency of 3 the first two ticks pass and the
    // third lowers the count.
    if (_currentFrequency % _frequency == 0) {
        --_currentStart;
        calculateScale();
    }
    // Checked on every tick, not just on steps, so a count set to the end value from outside
    // finishes the bar at the next tick. From 60 to 0 with a frequency of 1, the end comes on the
    // 60th tick.
    if (_currentStart <= _end) {
        // Unsubscribed and marked ended before the post, so a TIME_END listener that calls init()
        // or resumeTime() cannot set the bar going again.
        unsubscribe();
        _ended = true;
        CustomEvents ended(CustomEvents::TIME_END);
        post(ended);
    }
    ++_currentFrequency;
}

void BaseTimeBar::calculateScale() {
    // Never mirrored below empty either.
    tweenMask(std::clamp(ratio(_currentStart), 0.0, 1.0));
    if (_isCombo && Constants::IS_SFX) {
        if (auto sound = Sounds::_sound()) sound->playSound("comboDown", kComboVolume);
    }
    if (_timeTxt) _timeTxt->updateText(countText(_currentStart, _isHourFormat));
}

void BaseTimeBar::redrawTimeBar(unsigned value) {
    if (_destroyed) return;
    // A tween still running would overwrite the scale set below.
    platform::Runtime::current().tweens().killTweensOf(_mask.get());
    _mask->setScaleX(ratio(value));
}

void BaseTimeBar::setCurrentStart(int value) {
    if (_destroyed) return;
    _currentStart = value;
    // Not clamped, unlike a step of the countdown: 90 on a bar of 60 stretches the mask to 1.5,
    // and the next step brings it back to 1.
    tweenMask(ratio(value));
}

void BaseTimeBar::pauseTime() {
    unsubscribe();
}

void BaseTimeBar::resumeTime() {
    if (_ended || _destroyed) return;
    subscribe();
}

bool BaseTimeBar::listening() const {
    // Asks the clock itself instead of keeping a flag; a clock that no longer exists counts as not
    // listening.
    auto clock = _clock.lock();
    return clock &&
           clock->hasListener(CustomEvents::TIME_TICK, const_cast<BaseTimeBar*>(this), &BaseTimeBar::onTick);
}

void BaseTimeBar::subscribe() {
    auto clock = TimeManager::getInstance();
    // Staying on the old clock as well could make two clocks lower the same count.
    if (auto old = _clock.lock(); old && old != clock) unsubscribe();  // that clock was replaced
    clock->listen(CustomEvents::TIME_TICK, this, &BaseTimeBar::onTick);
    _clock = clock;
}

void BaseTimeBar::unsubscribe() {
    // Does nothing when the bar never subscribed or its clock is gone, so callers need not check
    // first.
    if (auto clock = _clock.lock()) clock->unlisten(CustomEvents::TIME_TICK, this, &BaseTimeBar::onTick);
    _clock.reset();
}

void BaseTimeBar::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    unsubscribe();
    auto& tweens = platform::Runtime::current().tweens();
    // A shrink begun by the last tick can still have up to 400 ms to run.
    tweens.killTweensOf(_mask.get());
    tweens.killTweensOf(this);
    if (_timeTxt) _timeTxt->destroy();
    removeChildren();
    removeFromParent();
}
