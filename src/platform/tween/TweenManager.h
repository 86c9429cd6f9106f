#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Geometry.h"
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
// at the next update, killed ones never call back and are let go after the update.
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
                                      double to, TweenOptions options = {},
                                      std::shared_ptr<const void> target = nullptr);

    // Moves the target's x and y along a circle.
    std::shared_ptr<Tween> alongCircle(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                       const CirclePath& path, TweenOptions options = {});

    // A call after ms, as a tween with no property: the handle kills or pauses it the same way,
    // and killTweensOf(owner) kills it. It does not keep the owner alive, and never runs once it
    // is gone.
    std::shared_ptr<Tween> delayedCall(int64_t ms, std::function<void()> fn,
                                       const std::shared_ptr<const void>& owner = nullptr);

    // The same tween over a list of targets, each starting staggerMs after the one before.
    // onAllComplete runs when the last one completes.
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
    void killTweensOf(const void* target, bool complete = false);
    // Kills every tween; outside an update it also lets go of their targets at once (teardown).
    void killAll();
    bool isTweening(const void* target) const;
    std::size_t tweenCount(const void* target) const;
    std::size_t tweenCount() const;

private:
    using TweenList = std::vector<std::shared_ptr<Tween>>;

    void onTweenPhase(Event& event);
    void update();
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
    TweenList _running;
    TweenList _joining;  // made since the last update began
    bool _updating = false;
    uint64_t _nextSerial = 0;
};

}  // namespace platform
