#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventSource.h"
#include "platform/tween/Tween.h"

namespace platform {

class Clock;
class DisplayObject;
class Event;

// A circular way: angles in degrees, 0 to the right of the centre and 90 below it (screen axes).
struct CirclePath {
    Point centre;
    double radius = 0;
    double startDegrees = 0;
    double endDegrees = 360;
};

// Runs every tween and tween-timed call of one runtime, once per frame in the clock's tween
// phase, by the virtual clock's milliseconds. A running tween keeps its target alive; teardown
// code stops them with killTweensOf(). Several tweens on one target run side by side unless a
// tween asks to overwrite. Tweens made or killed inside callbacks take effect safely: new ones join
// at the next update, killed ones never call back and are let go after the update. Targets and
// owners are matched as one object whichever base pointer names them (see identityOf).
class TweenManager {
public:
    using Targets = std::vector<std::shared_ptr<DisplayObject>>;

    explicit TweenManager(Clock& clock);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Display-object properties by name (see DisplayObject::getProperty). to() reads where it
    // starts from when its delay is over; from() and fromTo() show their start values at once.
    std::shared_ptr<Tween> to(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                              const TweenValues& to, TweenOptions options = {});
    std::shared_ptr<Tween> from(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                const TweenValues& from, TweenOptions options = {});
    std::shared_ptr<Tween> fromTo(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                  const TweenValues& from, const TweenValues& to, TweenOptions options = {});

    // A plain value through a setter, for what is not a display object (a volume, an angle),
    // written from its first update on. `target`, when given, is kept alive while it runs and is
    // what killTweensOf() matches.
    std::shared_ptr<Tween> tweenValue(std::function<void(double)> setter, int64_t durationMs, double from,
                                      double to, TweenOptions options = {}) {
        return valueTween(std::move(setter), durationMs, from, to, std::move(options), nullptr, nullptr);
    }
    template <class T>
    std::shared_ptr<Tween> tweenValue(std::function<void(double)> setter, int64_t durationMs, double from,
                                      double to, TweenOptions options, std::shared_ptr<T> target) {
        const void* key = identityOf(target.get());
        return valueTween(std::move(setter), durationMs, from, to, std::move(options), key,
                          std::move(target));
    }

    // Moves the target's x and y along a circle.
    std::shared_ptr<Tween> alongCircle(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                       const CirclePath& path, TweenOptions options = {});

    // A call after ms, as a tween with no property: the handle kills or pauses it the same way,
    // and killTweensOf(owner) kills it. It does not keep the owner alive, and never runs once it
    // is gone. It runs with the tweens, in the first frame at or after its time (see Clock).
    std::shared_ptr<Tween> delayedCall(int64_t ms, std::function<void()> fn) {
        return call(ms, std::move(fn), nullptr, {});
    }
    template <class T>
    std::shared_ptr<Tween> delayedCall(int64_t ms, std::function<void()> fn,
                                       const std::shared_ptr<T>& owner) {
        return call(ms, std::move(fn), identityOf(owner.get()), owner);
    }

    // The same tween over a list of targets, each starting staggerMs after the one before.
    // onAllComplete runs once, in the update after the last member has ended: completed, killed
    // or stopped with its owner (a group of no targets ends at once, reported at the next update).
    // It follows the options' owner like the members' callbacks.
    std::vector<std::shared_ptr<Tween>> staggerTo(const Targets& targets, int64_t durationMs,
                                                  const TweenValues& to, int64_t staggerMs,
                                                  TweenOptions options = {},
                                                  std::function<void()> onAllComplete = nullptr);
    std::vector<std::shared_ptr<Tween>> staggerFrom(const Targets& targets, int64_t durationMs,
                                                    const TweenValues& from, int64_t staggerMs,
                                                    TweenOptions options = {},
                                                    std::function<void()> onAllComplete = nullptr);
    std::vector<std::shared_ptr<Tween>> staggerFromTo(const Targets& targets, int64_t durationMs,
                                                      const TweenValues& from, const TweenValues& to,
                                                      int64_t staggerMs, TweenOptions options = {},
                                                      std::function<void()> onAllComplete = nullptr);

    // Kills every tween of the target. With `complete`, each first jumps to its end values and
    // runs its onComplete (and its onStart if it had not started; a tween that repeats for ever
    // ends at its "to" values). Safe from the
    // target's own teardown: the target is let go after the next update, never inside this call.
    template <class T>
    void killTweensOf(const T* target, bool complete = false) {
        killKey(identityOf(target), complete);
    }
    // Kills every tween; outside an update it also lets go of their targets at once (teardown).
    void killAll();
    template <class T>
    bool isTweening(const T* target) const {
        return target && countKey(identityOf(target)) > 0;
    }
    template <class T>
    std::size_t tweenCount(const T* target) const {
        return countKey(identityOf(target));
    }
    std::size_t tweenCount() const;

private:
    using TweenList = std::vector<std::shared_ptr<Tween>>;

    void update();
    std::shared_ptr<Tween> valueTween(std::function<void(double)> setter, int64_t durationMs, double from,
                                      double to, TweenOptions options, const void* key,
                                      std::shared_ptr<const void> target);
    std::shared_ptr<Tween> call(int64_t ms, std::function<void()> fn, const void* key,
                                std::weak_ptr<const void> owner);
    void killKey(const void* key, bool complete);
    std::size_t countKey(const void* key) const;
    void reportGroupEnds();
    std::shared_ptr<Tween> makeTween(int64_t durationMs, TweenOptions options);
    std::shared_ptr<Tween> displayTween(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                        const TweenValues* from, const TweenValues* to, TweenOptions options);
    std::shared_ptr<Tween> add(std::shared_ptr<Tween> tween);
    void step(Tween& tween, int64_t now);
    // Starts a tween whose delay is over; false when it must stop.
    bool start(Tween& tween);
    void complete(Tween& tween);
    void overwriteOlder(const Tween& tween);
    void sweep();

    template <class MakeOne>
    std::vector<std::shared_ptr<Tween>> stagger(const Targets& targets, int64_t staggerMs,
                                                TweenOptions options, std::function<void()> onAllComplete,
                                                MakeOne makeOne);

    Clock& _clock;
    ListenerId _phaseListener;
    TweenList _running;
    TweenList _joining;                                       // made since the last update began
    std::vector<std::shared_ptr<Tween::Group>> _groupsEnded;  // to report at the end of an update
    bool _updating = false;
    uint64_t _nextSerial = 0;
};

}  // namespace platform
