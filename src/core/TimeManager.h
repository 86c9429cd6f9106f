#pragma once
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

    void startTime();
    void pauseTime();
    void resumeTime();
    void stopTime();
    void destroy();

    bool isStop() const { return _isStop; }
    bool isPause() const { return _isPause; }

private:
    void onTimer(platform::Event& e);

    static inline bool _allowInstance = false;
    bool _isStop = true;
    bool _isPause = false;
    std::shared_ptr<platform::Timer> _timer;
};
