/*
 * Animates one falling flake. A linear tween moves y, and its update callback adds the rocking and
 * the sideways drift in fixed steps per update. At the bottom the flake reports to its spawner, or
 * destroys itself when the spawner is gone. Position and speed have to be set before startAnim(),
 * which reads both.
 */
#include "display/Leaf.h"

#include <cmath>

#include "core/Constants.h"
#include "display/LeafsManager.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {
// Every flake of a run of the game drifts at the same speed.
struct FlakeDrift {
    double speed;
};
}  // namespace

double Leaf::finalHorizontalSpeed() {
    // The runtime holds the drawn value; the factory draws it when it is first needed and later
    // calls read the same one.
    return platform::Runtime::current()
        .service<FlakeDrift>(
            [] { return std::make_shared<FlakeDrift>(FlakeDrift{double(Constants::getRandom(2, 3))}); })
        ->speed;
}

Leaf::Leaf(std::shared_ptr<const platform::PixelData> picture) : _horizontalSpeed(finalHorizontalSpeed()) {
    auto& random = platform::Runtime::current().random();
    _rotZShift = random.next() * 1.5 + 1;
    _shiftX = random.next() * 0.15 + 0.05;
    if (picture) {
        const double w = picture->width(), h = picture->height();
        _picture = platform::make<platform::Bitmap>(std::move(picture));
        _picture->smoothing = true;
        _picture->setPosition(-0.3 * w, -0.4 * h);
        addChild(_picture);
    }
    mouseEnabled = false;
    mouseChildren = false;
}

Leaf::~Leaf() = default;

void Leaf::startAnim() {
    if (_destroyed || _falling) return;
    _falling = true;
    _startXPos = x();
    // The target lies the flake's own height plus 180 px below the scene, so it is out of sight
    // before it ends.
    const double bottom = Constants::SCENE_HEIGHT + height() + 180;
    platform::Runtime::current().tweens().to(
        self<Leaf>(), static_cast<int64_t>(std::llround(speed * 1000)), {{"y", bottom}},
        platform::TweenOptions()
            .ease(platform::Ease(platform::Ease::Linear, platform::Ease::Out))
            .owner(weak_from_this())
            .onUpdate([this] { onFallUpdate(); })
            .onComplete([this] { onFallEnd(); }));
}

void Leaf::onFallUpdate() {
    // Rocking: back from either bound.
    double angle = rotation() + _rotZShift;
    // At 19.5 degrees with a step of 2 the sum 21.5 is set to 19 and the step becomes -2. Landing
    // inside the bound keeps the next update from turning it again.
    if (angle >= kMaxAngle) {
        angle = kMaxAngle - 1;
        _rotZShift = -_rotZShift;
    } else if (angle <= -kMaxAngle) {
        angle = -(kMaxAngle - 1);
        _rotZShift = -_rotZShift;
    }
    setRotation(angle);

    // Drifting: at the end of a run the drift eases over to the other side.
    const double drift = finalHorizontalSpeed();
    // Not tested during a turn, as the flake is still beyond the run length then and _shiftX would
    // flip on every update.
    if (!_speedChang && std::abs(x() - _startXPos) > kRunLength) {
        _speedChang = true;
        _shiftX = -_shiftX;
    }
    setX(x() + _horizontalSpeed);
    if (_speedChang) {
        _horizontalSpeed += _shiftX;
        // With a drift of 2 and a shift of -0.1 the speed passes through 0 and exceeds -2 after
        // about 40 updates. It is then fixed at -2, and a new run is measured from here.
        if (std::abs(_horizontalSpeed) > drift) {
            _startXPos = x();
            _horizontalSpeed = _shiftX > 0 ? drift : -drift;
            _speedChang = false;
        }
    }
}

void Leaf::onFallEnd() {
    _falling = false;
    // The spawner is held weakly, so it may have gone during the fall; otherwise it destroys this
    // flake and tries to start another.
    if (auto spawner = _spawner.lock())
        spawner->leafAnimFinished(this);
    else
        destroy();
}

void Leaf::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    _falling = false;
    platform::Runtime::current().tweens().killTweensOf(this);
    removeFromParent();
}
