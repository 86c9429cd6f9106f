#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace platform {

// How a tween runs, built in a chain: TweenOptions().delay(200).ease(Ease::named("backOut")).
class TweenOptions {
public:
    TweenOptions& delay(int64_t ms);
    TweenOptions& ease(Ease ease);
    // Runs after the first; -1 (any negative) for ever.
    TweenOptions& repeat(int count);
    // Every other run goes backwards.
    TweenOptions& yoyo(bool on = true);
    // On start, takes the same properties of the same target over from older tweens.
    TweenOptions& overwrite(bool on = true);
    // Callbacks need the owner alive: once it is gone the tween stops without calling back.
    TweenOptions& owner(std::weak_ptr<const void> owner);
    TweenOptions& onStart(std::function<void()> fn);
    TweenOptions& onUpdate(std::function<void()> fn);
    TweenOptions& onComplete(std::function<void()> fn);

private:
    friend class Tween;
    friend class TweenManager;

    int64_t _delayMs = 0;
    Ease _ease;
    int _repeat = 0;
    bool _yoyo = false;
    bool _overwrite = false;
    std::weak_ptr<const void> _owner;
    std::function<void()> _onStart, _onUpdate, _onComplete;
};

}  // namespace platform
