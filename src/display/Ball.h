#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"
#include "platform/time/Timer.h"

// Sparkles circling a point: while the ball is on the stage, every 40 ms a yellow-to-white
// sparkle sets off from the right of the point and makes two turns clockwise in 3 s, slowing to a
// stop, and goes. The point is in the coordinates of the ball's container; the ball itself stays
// at that container's origin and takes no taps.
class Ball : public platform::Sprite {
public:
    static constexpr int64_t iTime = 40;
    static constexpr int64_t kCircleMs = 3000;
    static constexpr double kTurns = 2;
    static constexpr double kSparkleScale = 0.5;

    // The third number, a count of sparkles some callers give, changes nothing.
    Ball(platform::Point pos, double radius, int num = 0);
    ~Ball() override;
    void init() override;
    // No further sparkles; those under way finish their turns and go, and the ball stays where
    // it is. A second call does nothing.
    void destroy();

    bool emitting() const { return tBallTimer && tBallTimer->running(); }
    platform::Point pos() const { return _pos; }
    double radius() const { return _radius; }

private:
    void onAddedToStage(platform::Event& e);
    void onRemovedFromStage(platform::Event& e);
    void onTick(platform::Event& e);
    void stopEmitting();

    platform::Point _pos;
    double _radius;
    std::shared_ptr<platform::Timer> tBallTimer;
    bool _destroyed = false;
};
