#pragma once
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Tween;
}

// One rain drop: a streak tilted 7 degrees that falls in a straight line, slanting to the left,
// over its own time, and then goes. It never takes a tap, so whatever lies beneath stays
// clickable. Made with std::make_shared rather than platform::make, because init() starts the
// fall from where the drop has been placed.
class Rain : public platform::Sprite {
public:
    static constexpr double kRotation = 7;

    // Picks one of the three drop pictures and the length of the fall.
    Rain();
    // Falls to the bottom of the stage plus its own height, 60 to 120 px to the left.
    void init() override;
    // Leaves the rain's list, stops falling and detaches. A second call does nothing.
    void destroy();

    // Seconds the fall takes, in [0.5, 1.9).
    double speed() const { return _speed; }

private:
    double _speed;
    std::shared_ptr<platform::Tween> _fall;
    bool _destroyed = false;
};
