#pragma once
#include <memory>

#include "core/CustomEvents.h"
#include "core/TimeManager.h"

// One subscription to the level clock's ticks, let go of on stop() or with the follower, on the
// very clock it was made on (a replaced clock is never left holding it).
class LevelClockFollower {
public:
    LevelClockFollower() = default;
    LevelClockFollower(const LevelClockFollower&) = delete;
    LevelClockFollower& operator=(const LevelClockFollower&) = delete;
    ~LevelClockFollower() { stop(); }

    template <class T>
    void follow(T* owner, void (T::*onTick)(CustomEvents&)) {
        stop();
        auto clock = TimeManager::getInstance();
        clock->listen(CustomEvents::TIME_TICK, owner, onTick);
        _id = platform::EventSource::methodId(owner, onTick);
        _clock = clock;
    }

    void stop() {
        if (auto clock = _clock.lock()) clock->unlisten(CustomEvents::TIME_TICK, _id);
        _clock.reset();
    }

    bool following() const {
        auto clock = _clock.lock();
        return clock && clock->hasListener(CustomEvents::TIME_TICK, _id);
    }

private:
    std::weak_ptr<TimeManager> _clock;
    platform::ListenerId _id;
};
