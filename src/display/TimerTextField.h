#pragma once
#include <memory>
#include <string>

#include "core/CustomEvents.h"
#include "platform/display/Sprite.h"

class Text;
class TimeManager;

// The MM:SS countdown on the level clock. The text is empty until the first tick; each tick
// shows the seconds left and counts one down, and the first tick past zero shows "00:00", posts
// TIME_END on the bus and stops the level clock. It stands still while the clock is paused, and
// its teardown stops the level clock too, run out or not.
class TimerTextField : public platform::Sprite {
public:
    explicit TimerTextField(double seconds, std::string font = "_TektonProBold", unsigned size = 22,
                            uint32_t colour = 0xFFFFFF);
    void init() override;
    // A second call does nothing.
    void destroy();

    // The seconds still to show; the display reads one more.
    int sTime() const { return _sTime; }
    void setSTime(int seconds) { _sTime = seconds; }
    const std::shared_ptr<Text>& tf() const { return _tf; }

    static std::string format(int seconds);

private:
    void onTick(CustomEvents& e);
    void stopListening();

    int _sTime;
    std::shared_ptr<Text> _tf;
    std::weak_ptr<TimeManager> _clock;
    bool _destroyed = false;
};
