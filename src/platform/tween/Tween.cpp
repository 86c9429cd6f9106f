/*
 * Computes where a single tween stands and writes that position to its target. TweenManager drives
 * it: it asks for the position, renders it, then runs the callbacks, which can end the tween if
 * its owner is gone. Killing only changes the state; the target and callbacks are let go later by
 * release().
 */
#include "platform/tween/Tween.h"

#include "platform/display/DisplayObject.h"

namespace platform {

void Tween::kill() {
    if (live()) _state = State::Killed;
}

bool Tween::active() const {
    return live() && !ownerGone();
}

bool Tween::ownerGone() const {
    return _owner.gone();
}

double Tween::endPosition() const {
    // An odd number of repeats with yoyo comes back to the start.
    const bool backAtStart = _options._yoyo && _options._repeat >= 0 && _options._repeat % 2 == 1;
    return backAtStart ? 0.0 : 1.0;
}

double Tween::positionAt(int64_t runMs, bool& ended) const {
    const bool forever = _options._repeat < 0;
    // A duration of 0 ends at once even when repeating for ever, which also keeps the divisions
    // below from dividing by zero.
    if (_durationMs <= 0 || (!forever && runMs >= _durationMs * (int64_t(_options._repeat) + 1))) {
        ended = true;
        return endPosition();
    }
    ended = false;
    const int64_t run = runMs / _durationMs;
    double fraction = double(runMs % _durationMs) / double(_durationMs);
    // With 200 ms, yoyo and one repeat, 250 ms is run 1 at 0.25, turned to 0.75; at 400 ms it ends
    // at 0.
    if (_options._yoyo && run % 2 == 1) fraction = 1 - fraction;
    return _options._ease(fraction);
}

void Tween::render(double position) {
    for (const Track& track : _tracks) {
        if (track.dropped) continue;
        // The ends are written exactly, not as a sum that may round.
        const double value = position == 1.0   ? track.to
                             : position == 0.0 ? track.from
                                               : track.from + (track.to - track.from) * position;
        if (track.setter)
            track.setter(value);
        else if (_display)
            _display->setProperty(track.property, value);
    }
}

bool Tween::callBack(const std::function<void()>& fn) {
    if (!fn) return true;
    auto held = _owner.hold();
    if (!held) {
        _state = State::Killed;
        return false;
    }
    fn();
    return true;
}

void Tween::release() {
    _tracks.clear();
    _options = TweenOptions{};
    _owner = CallbackOwner();
    _group.reset();
    _display.reset();
    _keepAlive.reset();
}

}  // namespace platform
