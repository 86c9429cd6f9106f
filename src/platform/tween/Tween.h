#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CallbackOwner.h"
#include "platform/tween/TweenOptions.h"

namespace platform {

class DisplayObject;

// A display-object property by name, and the value it goes to (or comes from).
struct TweenValue {
    std::string property;
    double value = 0;
};
using TweenValues = std::vector<TweenValue>;

// A running tween, as TweenManager hands it out: the handle kills or pauses it. Holding a handle
// keeps neither the tween running nor its target alive once it has ended.
class Tween {
public:
    // Stops it where it is; it never calls back again.
    void kill();
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool paused() const { return _paused; }
    // Waiting for its delay or running, and not killed, finished or orphaned.
    bool active() const;

private:
    friend class TweenManager;
    enum class State { Waiting, Running, Finished, Killed };

    // A staggered group's members share one: it counts the members still to end.
    struct Group {
        std::size_t left = 0;
        std::function<void()> onEnd;
        CallbackOwner owner;
    };

    // A property's way. With a setter it is a plain value (or part of a path); without one it is
    // a display-object property written by name.
    struct Track {
        Track(std::string property, double from, double to, std::function<void(double)> setter = nullptr)
            : property(std::move(property)), from(from), to(to), setter(std::move(setter)) {}

        std::string property;
        double from = 0, to = 0;
        bool readFromAtStart = false;
        bool dropped = false;  // taken over by a newer tween, or unknown on the target
        std::function<void(double)> setter;
    };

    // Where the tween stands after runMs of running: eased fraction of the way, and whether it ended.
    double positionAt(int64_t runMs, bool& ended) const;
    double endPosition() const;
    void render(double position);
    // Runs a callback if the owner is alive; false when the tween must stop.
    bool callBack(const std::function<void()>& fn);
    bool ownerGone() const;
    bool live() const { return _state == State::Waiting || _state == State::Running; }
    // Lets go of the target and the callbacks once the tween is out of the update.
    void release();

    State _state = State::Waiting;
    bool _paused = false;
    bool _hadTracks = false;
    uint64_t _serial = 0;  // creation order, to tell older tweens from newer ones
    int64_t _durationMs = 0;
    int64_t _elapsedMs = 0;  // since it was made, delay included; stands still while paused
    int64_t _lastUpdateMs = 0;
    TweenOptions _options;
    CallbackOwner _owner;  // the options' owner
    std::shared_ptr<Group> _group;
    std::shared_ptr<DisplayObject> _display;
    std::shared_ptr<const void> _keepAlive;
    // What killTweensOf() matches: the identity of the target, or of a delayed call's owner.
    const void* _key = nullptr;
    std::vector<Track> _tracks;
};

}  // namespace platform
