/*
 * Gives a drop its picture and fall time when constructed, then tweens it from where it stands to
 * below the stage. Position it before init(), because the end point is derived from the current x.
 * A finished fall and the manager's stop both end in destroy().
 */
#include "display/Rain.h"

#include <cmath>
#include <string>

#include "core/Constants.h"
#include "display/RainManager.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

Rain::Rain() {
    auto& runtime = platform::Runtime::current();
    const std::string picture = "rain" + std::to_string(Constants::getRandom(1, 3));
    if (auto pixels = runtime.library().pixels(picture))
        addChild(platform::make<platform::Bitmap>(std::move(pixels)));
    // Despite its name this is a duration: a random 0.5 gives 0.5 * 1.4 + 0.5 = 1.2, which init()
    // turns into a 1200 ms tween.
    _speed = runtime.random().next() * 1.4 + 0.5;
    setRotation(kRotation);
    mouseEnabled = false;
    mouseChildren = false;
}

void Rain::init() {
    if (_destroyed || _fall) return;
    const double toX = x() - Constants::getRandom(60, 120);
    const double toY = Constants::SCENE_HEIGHT + height();
    _fall = platform::Runtime::current().tweens().to(
        self<Rain>(), static_cast<int64_t>(std::llround(_speed * 1000)), {{"x", toX}, {"y", toY}},
        platform::TweenOptions()
            .ease(platform::Ease(platform::Ease::Linear, platform::Ease::Out))
            .owner(weak_from_this())
            .onComplete([this] { destroy(); }));
}

void Rain::destroy() {
    if (_destroyed) return;
    // Set before anything else so that a nested call returns at once.
    _destroyed = true;
    if (auto rain = RainManager::existing()) rain->forget(this);
    if (_fall) _fall->kill();
    _fall.reset();
    platform::Runtime::current().tweens().killTweensOf(this);
    removeFromParent();
}
