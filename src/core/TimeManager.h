#pragma once
#include <cstdint>
#include <memory>

#include "platform/events/EventSource.h"
#include "platform/time/Timer.h"

// The level clock: posts TIME_TICK on itself once a second while it runs. It knows nothing of
// the time left. destroy() ends this clock; the next getInstance() makes a fresh, stopped one,
// and listeners of the old clock hear nothing more (the old object lives while it is held).
class TimeManager : public platform::Object, public platform::EventSource {
public:
    static std::shared_ptr<TimeManager> getInstance();

    // Only getInstance() may build one; anything else fails with the error the game has always given.
    TimeManager();
    ~TimeManager() override;

    // What keeps the clock paused whatever window closes meanwhile: the pause window until its
    // RESUME, and the find that leaves nothing to find, for the rest of the play.
    enum class Hold : uint8_t { PauseWindow = 1, LastFind = 2 };

    // Neither starts the clock while a hold stands.
    void startTime();
    void pauseTime();
    void resumeTime();
    // Also ends every hold.
    void stopTime();
    void destroy();

    // Pauses a clock that runs or is paused, and keeps it paused; a stopped clock is left alone.
    void holdTime(Hold why);
    // The clock stays paused; resumeTime() works again once no hold stands.
    void releaseHold(Hold why);

    bool isStop() const { return _isStop; }
    bool isPause() const { return _isPause; }
    bool isHeld() const { return _holds != 0; }
    bool isHeldBy(Hold why) const { return (_holds & uint8_t(why)) != 0; }

private:
    void onTimer(platform::Event& e);

    static inline bool _allowInstance = false;
    bool _isStop = true;
    bool _isPause = false;
    uint8_t _holds = 0;
    std::shared_ptr<platform::Timer> _timer;
};
