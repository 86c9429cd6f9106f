/*
 * Drives a clock text from the ticks of the shared level clock. init subscribes onTick and keeps
 * the clock only weakly, so this display does not hold it alive. Running out and teardown both
 * unsubscribe through stopListening, which does nothing the second time.
 */
#include "display/TimerTextField.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "display/Text.h"

namespace {

// Casting a double outside the range of int is undefined, so large values are clamped first; NaN
// and infinity give 0, and 12.9 gives 12.
int wholeSeconds(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    const double whole = std::trunc(seconds);
    if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

platform::DropShadowFilter clockShadow() { return platform::DropShadowFilter::of(5, 5, 1.5); }

}  // namespace

TimerTextField::TimerTextField(double seconds, std::string font, unsigned size, uint32_t colour)
    : _sTime(wholeSeconds(seconds)),
      _tf(platform::make<Text>("", std::move(font), size, 1, colour, "center", false, false,
                               platform::FilterList{clockShadow()}, false)) {}

void TimerTextField::init() {
    Sprite::init();
    addChild(_tf);
    auto clock = TimeManager::getInstance();
    clock->listen(CustomEvents::TIME_TICK, this, &TimerTextField::onTick);
    _clock = clock;
}

std::string TimerTextField::format(int seconds) {
    char out[8];
    // Minutes wrap at the hour: 3725 seconds read "02:05". The longest result, "-59:-59", just
    // fills the buffer with its terminator.
    std::snprintf(out, sizeof out, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return out;
}

void TimerTextField::onTick(CustomEvents&) {
    // Starting from 2, three ticks show 00:02, 00:01 and 00:00, and the fourth ends the countdown.
    if (_sTime >= 0) {
        _tf->updateText(format(_sTime));
        --_sTime;
        return;
    }
    _tf->updateText("00:00");
    // Unsubscribing before the post keeps a later tick from announcing the end again.
    stopListening();
    EventManager::instance().post(CustomEvents::TIME_END);
    TimeManager::getInstance()->stopTime();
}

void TimerTextField::stopListening() {
    if (auto clock = _clock.lock()) clock->unlisten(CustomEvents::TIME_TICK, this, &TimerTextField::onTick);
    _clock.reset();
}

void TimerTextField::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    stopListening();
    TimeManager::getInstance()->stopTime();
    removeFromParent();
}
