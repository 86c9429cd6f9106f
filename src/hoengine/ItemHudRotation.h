#pragma once
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"

// The pinwheel mode's panel picture: it turns 50 degrees every display frame about its own
// centre, one way or the other as drawn at construction, always worked out afresh from the
// transform it had then, so the angles repeat every 36 frames.
class ItemHudRotation : public platform::Sprite {
public:
    static constexpr double kStepDegrees = 50;

    explicit ItemHudRotation(std::shared_ptr<platform::Bitmap> bm);
    void init() override;
    // Stops the spin. A second call does nothing.
    void destroy();

    const std::shared_ptr<platform::Bitmap>& bm() const { return _bm; }
    int direction() const { return _direction; }
    double curAngle() const { return _curAngle; }

    // The transform `base` turned by `degrees` about `centre`, a point of the object's own space.
    static platform::Matrix rotatedAbout(const platform::Matrix& base, platform::Point centre, double degrees);

private:
    void onFrame(platform::Event& e);

    std::shared_ptr<platform::Bitmap> _bm;
    int _direction = 1;
    platform::Matrix _matrix;
    double _curAngle = 0;
    platform::Point _point;
    bool _destroyed = false;
};
