/*
 * Each setter stores one value and returns the same object, so calls chain in any order and the
 * last call to a setter wins. No value is checked here; Tween and TweenManager, as friends, can
 * reach the private fields directly.
 */
#include "platform/tween/TweenOptions.h"

namespace platform {

TweenOptions& TweenOptions::delay(int64_t ms) {
    _delayMs = ms;
    return *this;
}

TweenOptions& TweenOptions::ease(Ease ease) {
    _ease = ease;
    return *this;
}

TweenOptions& TweenOptions::repeat(int count) {
    _repeat = count;
    return *this;
}

TweenOptions& TweenOptions::yoyo(bool on) {
    _yoyo = on;
    return *this;
}

TweenOptions& TweenOptions::overwrite(bool on) {
    _overwrite = on;
    return *this;
}

// Held weakly: the options do not keep the owner alive.
TweenOptions& TweenOptions::owner(std::weak_ptr<const void> owner) {
    _owner = std::move(owner);
    return *this;
}

TweenOptions& TweenOptions::onStart(std::function<void()> fn) {
    _onStart = std::move(fn);
    return *this;
}

TweenOptions& TweenOptions::onUpdate(std::function<void()> fn) {
    _onUpdate = std::move(fn);
    return *this;
}

TweenOptions& TweenOptions::onComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
}

}  // namespace platform
