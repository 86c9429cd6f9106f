/*
 * Runs the shell's cycle as a chain of callbacks: close() fades the shut shell in, closed() waits
 * closedMs(), open() fades it away, and opened() waits kOpenMs before calling close() again.
 * init() starts this chain together with the fall to _targetY. _next holds the waiting step so
 * that cancelCycle() can kill it, on leaving the stage or in destroy(). A taken pearl is made
 * invisible, not removed, and closed() draws whether it comes back.
 */
#include "hoengine/Pearl.h"

#include <cmath>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Sounds.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {
constexpr double kPearlX = 28, kPearlY = 18;
constexpr double kAppearVolume = 0.9;

platform::TweenManager& tweens() { return platform::Runtime::current().tweens(); }

// A missing picture is logged and gives an empty bitmap, so the callers still get an object to add
// and fade.
std::shared_ptr<platform::Bitmap> picture(const char* symbol, double alpha) {
    auto pixels = platform::Runtime::current().library().pixels(symbol);
    if (!pixels) platform::log("Pearl: no library picture \"", symbol, "\"");
    auto bitmap = pixels ? platform::make<platform::Bitmap>(std::move(pixels)) : platform::make<platform::Bitmap>();
    bitmap->smoothing = true;
    bitmap->setAlpha(alpha);
    return bitmap;
}

unsigned mission() { return GameManager::instance().gameInfo()->currentMission(); }
}  // namespace

Pearl::Pearl(double x, double y) : _targetY(y) {
    setPosition(x, kStartY);
    _shellOpen = picture("shellOpen", 0);
    _pearl = platform::make<platform::Sprite>();
    _pearl->addChild(picture("pearl", 1));
    _pearl->setPosition(kPearlX, kPearlY);
    _pearl->setAlpha(0);
    _pearl->mouseEnabled = false;
    _shellClose = picture("shellClose", 1);
    // Child order is drawing order: the shut shell goes last and covers the other two until it
    // fades.
    addChild(_shellOpen);
    addChild(_pearl);
    addChild(_shellClose);
}

// Gives an empty pointer, not an exception, when no shared_ptr owns the shell.
std::shared_ptr<const platform::DisplayObject> Pearl::self() const {
    return std::static_pointer_cast<const platform::DisplayObject>(weak_from_this().lock());
}

// The integer division makes steps of 17 missions: 25 s below mission 17, 35 s from 17 to 33, 45 s
// from 34 to 50.
int64_t Pearl::closedMs() { return (25 + 10 * static_cast<int64_t>(mission() / 17)) * 1000; }

double Pearl::hideChance() { return mission() > 40 ? 0.4 : 0.2; }

void Pearl::init() {
    Sprite::init();
    auto me = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    tweens().to(me, kDropMs, {{"y", _targetY}}, platform::TweenOptions().ease(platform::Ease::named("linear")));
    // Takes x and rotation while the drop takes y, so the two tweens run side by side without
    // sharing a property.
    tweens().to(me, kSwayMs, {{"x", x() + kSwayX}, {"rotation", rotation() + kSwayRotation}},
                platform::TweenOptions()
                    .repeat(kSwayRepeats)
                    .yoyo()
                    .ease(platform::Ease(platform::Ease::Sine, platform::Ease::InOut)));
    _pearl->listen(platform::MouseEvent::kClick, this, &Pearl::onPearlClick);
    listen(platform::DisplayObject::kRemovedFromStage, this, &Pearl::onLeftStage);
    // The shell is already shut; the call is made for its end, closed(), which sets the first
    // wait.
    close();
}

void Pearl::close() {
    _open = false;
    _pearl->mouseEnabled = false;
    // opened() made it invisible, and without this the fade-in would not be seen.
    _shellClose->setVisible(true);
    tweens().to(_shellClose, kShellMs, {{"alpha", 1}});
    tweens().to(_pearl, kShellMs, {{"alpha", 0}});
    tweens().to(_shellOpen, kShellMs, {{"alpha", 0}},
                platform::TweenOptions().owner(self()).onComplete([this] { closed(); }));
}

void Pearl::closed() {
    // Drawn while the shell is shut, so a pearl does not pop up in view. With a chance of 0.2, a
    // draw of 0.15 leaves it hidden and one of 0.5 brings it back.
    if (!_pearl->visible() && platform::Runtime::current().random().next() > hideChance())
        _pearl->setVisible(true);
    _next = tweens().delayedCall(closedMs(), [this] { open(); }, self());
}

void Pearl::open() {
    tweens().to(_shellClose, kShellMs, {{"alpha", 0}});
    tweens().to(_pearl, kShellMs, {{"alpha", 1}});
    tweens().to(_shellOpen, kShellMs, {{"alpha", 1}},
                platform::TweenOptions().owner(self()).onComplete([this] { opened(); }));
}

void Pearl::opened() {
    _open = true;
    if (Constants::IS_SFX && _pearl->visible()) {
        if (auto sound = Sounds::_sound()) sound->playSound("hintAppear", kAppearVolume);
    }
    _pearl->mouseEnabled = true;
    _shellClose->setVisible(false);
    _next = tweens().delayedCall(kOpenMs, [this] { close(); }, self());
}

void Pearl::onPearlClick(platform::MouseEvent&) {
    // At kMaxPearls the pearl stays visible and clickable, yet the event below is still posted.
    if (Constants::PEARLS_COUNT < kMaxPearls) {
        // Switched off at once: a second tap during the fade would count the same pearl twice.
        _pearl->mouseEnabled = false;
        std::weak_ptr<platform::Sprite> weak = _pearl;
        tweens().to(_pearl, kTakeMs, {{"alpha", 0}}, platform::TweenOptions().onComplete([weak] {
            if (auto p = weak.lock()) {
                p->setVisible(false);
                p->setAlpha(1);
            }
        }));
        Constants::PEARLS_COUNT += 1;
    }
    EventManager::instance().post(CustomEvents::PEARL_TAKED);
}

void Pearl::cancelCycle() {
    if (_next) _next->kill();
    _next.reset();
    _pearl->mouseEnabled = false;
}

void Pearl::onLeftStage(platform::Event&) { cancelCycle(); }

void Pearl::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    // The parent may hold the last reference; this one keeps the shell alive to the end of the
    // method.
    auto keep = weak_from_this().lock();
    cancelCycle();
    _pearl->unlisten(platform::MouseEvent::kClick, this, &Pearl::onPearlClick);
    unlisten(platform::DisplayObject::kRemovedFromStage, this, &Pearl::onLeftStage);
    // The fades of _shellOpen end in callbacks that use this and would carry the cycle on.
    for (const platform::DisplayObject* part :
         {static_cast<const platform::DisplayObject*>(this), static_cast<const platform::DisplayObject*>(_shellOpen.get()),
          static_cast<const platform::DisplayObject*>(_shellClose.get()),
          static_cast<const platform::DisplayObject*>(_pearl.get())})
        tweens().killTweensOf(part);
    removeFromParent();
}
