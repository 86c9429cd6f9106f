/*
 * Emits short-lived sparkles around a point for as long as the ball is on the stage. Being added
 * starts a repeating timer and being removed stops it; each tick makes one sparkle as a child and
 * hands it to a circular tween, which removes it at the end. destroy ends the emission for good,
 * while sparkles already made finish on their own.
 */
#include "display/Ball.h"

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/TweenManager.h"

Ball::Ball(platform::Point pos, double radius, int num) : _pos(pos), _radius(radius) {
    (void)num;
    mouseEnabled = false;
    mouseChildren = false;
}

Ball::~Ball() {
    if (tBallTimer) tBallTimer->stop();
}

void Ball::init() {
    Sprite::init();
    listen(platform::DisplayObject::kAddedToStage, this, &Ball::onAddedToStage);
    listen(platform::DisplayObject::kRemovedFromStage, this, &Ball::onRemovedFromStage);
    // A ball already on the stage has missed its added event, so the handler is called by hand;
    // otherwise the timer would not start.
    if (onStage()) {
        platform::Event placed(platform::DisplayObject::kAddedToStage);
        onAddedToStage(placed);
    }
}

void Ball::onAddedToStage(platform::Event&) {
    // The emitting check keeps a repeated added event from starting a running timer again.
    if (_destroyed || emitting()) return;
    if (!tBallTimer) {
        tBallTimer = platform::Timer::create(iTime);
        tBallTimer->listen(platform::Timer::kTimer, this, &Ball::onTick);
    }
    tBallTimer->start();
}

// Off the stage (its scene torn down, say) it sparkles no more.
void Ball::onRemovedFromStage(platform::Event&) {
    if (tBallTimer) tBallTimer->stop();
}

void Ball::onTick(platform::Event&) {
    auto& runtime = platform::Runtime::current();
    auto pixels = runtime.library().pixels("blik");
    if (!pixels) {
        platform::log("Ball: no library picture \"blik\"");
        // Ends the ticks, so a missing picture is logged once and not every 40 ms.
        stopEmitting();
        return;
    }
    auto picture = platform::make<platform::Bitmap>(pixels);
    // Centres the picture on the sprite's origin, so that the middle of the sparkle follows the
    // circle: a picture 20 wide sits at x = -10.
    picture->setPosition(-pixels->width() / 2.0, -pixels->height() / 2.0);
    auto sparkle = platform::make<platform::Sprite>();
    sparkle->addChild(picture);
    sparkle->setScale(kSparkleScale);
    platform::ColorTransform colour;
    colour.redOffset = 255;
    colour.greenOffset = 255;
    // Red and green are pushed to full, so blue alone sets the tint: 0 leaves a dark pixel yellow,
    // 255 makes it white.
    colour.blueOffset = Constants::getRandom(0, 255);
    sparkle->setColorTransform(colour);
    // This is the point at angle 0, where the tween begins, so the sparkle does not jump when it
    // starts to move.
    sparkle->setPosition(_pos.x + _radius, _pos.y);
    addChild(sparkle);
    // The sparkle's own way: it needs nothing of the ball, which may be gone before it ends.
    std::weak_ptr<platform::Sprite> weak = sparkle;
    // The path runs from 0 to 360 * 2 = 720 degrees. With one sparkle every 40 ms and 3000 ms
    // each, about 75 are on their way at once.
    runtime.tweens().alongCircle(sparkle, kCircleMs, {_pos, _radius, 0, 360 * kTurns},
                                 platform::TweenOptions().onComplete([weak] {
                                     if (auto s = weak.lock()) s->removeFromParent();
                                 }));
}

void Ball::stopEmitting() {
    if (!tBallTimer) return;
    tBallTimer->unlisten(platform::Timer::kTimer, this, &Ball::onTick);
    tBallTimer->stop();
    // Dropping the timer makes a second call return at the top, and emitting() is false from here
    // on.
    tBallTimer.reset();
}

void Ball::destroy() {
    if (_destroyed) return;
    // Set for good, so that onAddedToStage would refuse to build a new timer.
    _destroyed = true;
    stopEmitting();
    unlisten(platform::DisplayObject::kAddedToStage, this, &Ball::onAddedToStage);
    unlisten(platform::DisplayObject::kRemovedFromStage, this, &Ball::onRemovedFromStage);
}
