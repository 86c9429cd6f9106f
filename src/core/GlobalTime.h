#pragma once
#include <memory>
#include <optional>

#include "core/CustomEvents.h"
#include "platform/events/EventSource.h"
#include "platform/time/Timer.h"

// The energy clock: one point every 120 s while the energy is below 100, with the countdown to
// the next point announced every second. The check against 100 follows the addition, so a clock
// already running when the energy reached 100 by other means still adds its point (101).
class GlobalTime : public platform::Object, public platform::EventSource {
public:
    static constexpr double Time_to_restore = 120;

    static GlobalTime& instance();
    static double to_restore() { return Time_to_restore; }

    GlobalTime();
    ~GlobalTime() override;

    // Starts the clock on a fresh 120-s period (the energy setter calls it; nothing else does).
    void init() override;
    void startTime();
    void stopTime(bool postEndEvent = true);

    // Seconds already run in the current period.
    double getDeltaTime() const;
    // Starts the running period over as if it had already run `seconds` (whole seconds count;
    // the rest of time away that made no whole point), the next tick a full second away.
    void setDeltaTime(double seconds);
    double currentRestoreTime() const { return _currentRestoreTime; }
    bool timeTick() const { return _timeTick; }
    bool canAddEnergy() const { return _canAddEnergy; }

    // Wall-clock milliseconds since 1970.
    static double getCurrentTime();

private:
    void onTick(platform::Event& e);
    void onPausing(CustomEvents& e);
    void onResumed(CustomEvents& e);

    double _currentRestoreTime = Time_to_restore;
    std::shared_ptr<platform::Timer> _timer;
    bool _timeTick = false;
    bool _canAddEnergy = true;
};
