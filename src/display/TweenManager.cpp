/*
 * Runs pulses, one entry per object, and a single blink, as chains of tweens in which the
 * completion of one step starts the next. For a pulse grow and shrink call each other in turn, and
 * grow decides when it is over; blinkStep follows itself. Every request draws a new number from
 * one shared counter and its callbacks carry that number, so a step left over from a replaced
 * request finds a mismatch and returns.
 */
#include "display/TweenManager.h"

#include <cmath>

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace Managers {

namespace {
platform::TweenManager& tweens() { return platform::Runtime::current().tweens(); }
int64_t ms(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1000)); }
}  // namespace

std::shared_ptr<TweenManager> TweenManager::getInstance() {
    return platform::Runtime::current().service<TweenManager>([] { return platform::make<TweenManager>(); });
}

void TweenManager::scaleTween(const std::shared_ptr<platform::DisplayObject>& obj, unsigned scaleCount,
                              double time, double scaleX, double scaleY, double delay,
                              std::optional<platform::Point> newPoint) {
    if (!obj) return;
    const platform::DisplayObject* key = obj.get();
    Pulse pulse;
    // An object resting at x 100 and caught at 130 in mid-pulse would otherwise take 130 as its
    // rest position.
    auto running = _pulses.find(key);
    // A pulse over a running one keeps the rest position the first one started from.
    pulse.oldPoint = running != _pulses.end() ? running->second.oldPoint : platform::Point{obj->x(), obj->y()};
    if (running != _pulses.end()) {
        if (running->second.tween) running->second.tween->kill();
        // No loops asked: the running pulse ends here, at rest.
        if (scaleCount == 0) toRest(running->second);
    }
    pulse.obj = obj;
    pulse.maxLoop = static_cast<int>(scaleCount);
    pulse.time = time;
    pulse.scaleX = scaleX;
    pulse.scaleY = scaleY;
    pulse.newPoint = newPoint ? *newPoint : pulse.oldPoint;
    pulse.generation = ++_generation;
    // The entry owns a reference to the object, so the raw pointer used as key stays valid as long
    // as the entry exists.
    _pulses[key] = pulse;
    _obj = key;
    const uint64_t generation = pulse.generation;
    // The rest position was already taken above, before the delay. If destroyTween removes the
    // entry meanwhile, the late call finds nothing to do.
    if (delay > 0) {
        tweens().delayedCall(ms(delay), [this, key, generation] { grow(key, generation); }, self<TweenManager>());
    } else {
        grow(key, generation);
    }
}

// With maxLoop 2 the chain is grow, shrink, grow, shrink, grow: the third call finds currentLoop
// at 2 and ends the pulse. With 0 the first call ends it without moving the object.
void TweenManager::grow(const platform::DisplayObject* key, uint64_t generation) {
    auto it = _pulses.find(key);
    if (it == _pulses.end() || it->second.generation != generation) return;
    Pulse& p = it->second;
    if (p.currentLoop >= p.maxLoop) {
        if (p.currentLoop > 0) toRest(p);  // exactly, whatever the easing left
        if (_obj == key) _obj = nullptr;
        // The entry goes before the event is posted, so a listener can start a new pulse on the
        // same object. The reference p is dead from here on.
        _pulses.erase(it);
        EventManager::instance().post(CustomEvents::TWEEN_COMPLETE);
        return;
    }
    ++p.currentLoop;
    p.tween = tweens().to(p.obj, ms(p.time), {{"x", p.newPoint.x}, {"y", p.newPoint.y}, {"scaleX", p.scaleX}, {"scaleY", p.scaleY}},
                platform::TweenOptions().owner(weak_from_this()).onComplete([this, key, generation] {
                    shrink(key, generation);
                }));
}

void TweenManager::shrink(const platform::DisplayObject* key, uint64_t generation) {
    auto it = _pulses.find(key);
    if (it == _pulses.end() || it->second.generation != generation) return;
    Pulse& p = it->second;
    p.tween = tweens().to(p.obj, ms(p.time), {{"x", p.oldPoint.x}, {"y", p.oldPoint.y}, {"scaleX", 1}, {"scaleY", 1}},
                platform::TweenOptions().owner(weak_from_this()).onComplete([this, key, generation] {
                    grow(key, generation);
                }));
}

void TweenManager::toRest(const Pulse& p) {
    p.obj->setPosition(p.oldPoint.x, p.oldPoint.y);
    p.obj->setScaleX(1);
    p.obj->setScaleY(1);
}

// Once the last pulse has ended _obj is null, which is never a key because scaleTween refuses null
// objects. A pulse stopped here posts no TWEEN_COMPLETE.
void TweenManager::destroyTween() {
    auto it = _pulses.find(_obj);
    _obj = nullptr;
    if (it == _pulses.end()) return;
    // Only the pulse asked for last: other icons finish theirs.
    if (it->second.tween) it->second.tween->kill();
    toRest(it->second);
    _pulses.erase(it);
}

void TweenManager::fadeObject(const std::shared_ptr<platform::DisplayObject>& obj, int counts, double isUnseeLonger,
                              double fadeDuration, double fadeDelay) {
    if (!obj) return;
    if (_blink) {  // a new blink writes over the running one
        // The old listener goes before the new one is added, which matters when the same object is
        // asked to blink again. The replaced blink posts no FADE_COMPLETE.
        _blink->obj->unlisten(platform::DisplayObject::kRemovedFromStage, this, &TweenManager::onLeftStage);
        tweens().killTweensOf(_blink->obj.get());
    }
    obj->listen(platform::DisplayObject::kRemovedFromStage, this, &TweenManager::onLeftStage);
    _blink = Blink{obj, counts, fadeDuration, fadeDelay, isUnseeLonger, ++_generation};
    blinkStep(_blink->generation);
}

void TweenManager::blinkStep(uint64_t generation) {
    if (!_blink || _blink->generation != generation) return;
    Blink& b = *_blink;
    // Each fade in either direction uses up one count, so 2 means out and in once. A negative
    // count starts below this test and does not stop here.
    if (b.counts == 0) {
        endBlink();
        return;
    }
    // The direction is read from the object itself: any alpha above 0 means fade out next.
    const bool out = b.obj->alpha() > 0;
    // With a delay of 1.5 and a factor of 2, the object waits 1.5 s before fading out and 3 s
    // before coming back.
    const double wait = out ? b.fadeDelay : b.fadeDelay * b.isUnseeLonger;
    --b.counts;
    tweens().to(b.obj, ms(b.fadeDuration), {{"alpha", out ? 0.0 : 1.0}},
                platform::TweenOptions().delay(ms(wait)).owner(weak_from_this()).onComplete([this, generation] {
                    blinkStep(generation);
                }));
}

void TweenManager::onLeftStage(platform::Event&) { endBlink(); }

void TweenManager::endBlink() {
    if (!_blink) return;
    // This copy keeps the object for the calls below after the blink is cleared. Clearing comes
    // before the post, so a listener may start another blink.
    auto obj = _blink->obj;
    _blink.reset();
    obj->unlisten(platform::DisplayObject::kRemovedFromStage, this, &TweenManager::onLeftStage);
    tweens().killTweensOf(obj.get());
    EventManager::instance().post(CustomEvents::FADE_COMPLETE, obj);
}

}  // namespace Managers
