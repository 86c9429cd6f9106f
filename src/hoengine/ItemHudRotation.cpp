/*
 * Spins a bitmap by giving it a new matrix on each frame event. init() stores the resting matrix
 * and the centre that onFrame() works from, then starts listening; destroy() ends that.
 */
#include "hoengine/ItemHudRotation.h"

#include <cmath>
#include <numbers>

#include "core/Constants.h"
#include "platform/core/Runtime.h"
#include "platform/time/Clock.h"

ItemHudRotation::ItemHudRotation(std::shared_ptr<platform::Bitmap> bm) : _bm(std::move(bm)) {}

void ItemHudRotation::init() {
    Sprite::init();
    if (Constants::getRandom(0, 1) == 0) _direction = -1;
    if (_bm) {
        addChild(_bm);
        const platform::Rectangle own = _bm->contentBounds();
        _point = {own.width / 2, own.height / 2};
        _matrix = _bm->matrix();
    }
    platform::Runtime::current().clock().frames().listen(platform::Clock::kEnterFrame, this,
                                                         &ItemHudRotation::onFrame);
}

platform::Matrix ItemHudRotation::rotatedAbout(const platform::Matrix& base, platform::Point centre,
                                               double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    const double cos = std::cos(r), sin = std::sin(r);
    const platform::Matrix toOrigin{1, 0, 0, 1, -centre.x, -centre.y};
    const platform::Matrix turn{cos, sin, -sin, cos, 0, 0};
    const platform::Matrix back{1, 0, 0, 1, centre.x, centre.y};
    // Applied left to right, with `base` last so that `centre` stays in the picture's own space.
    // About (10, 10) by 90 degrees, the point (20, 10) goes to (10, 0), (0, 10), then (10, 20).
    return toOrigin.concat(turn).concat(back).concat(base);
}

void ItemHudRotation::onFrame(platform::Event&) {
    if (_destroyed || !_bm) return;
    // Keeps the angle within one turn, with its sign: 350 + 50 gives 40, and -350 - 50 gives -40.
    _curAngle = std::fmod(_curAngle + _direction * kStepDegrees, 360.0);
    _bm->setMatrix(rotatedAbout(_matrix, _point, _curAngle));
}

void ItemHudRotation::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    platform::Runtime::current().clock().frames().unlisten(platform::Clock::kEnterFrame, this,
                                                           &ItemHudRotation::onFrame);
}
