#pragma once
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

class LeafsManager;

// One snow flake. It falls straight down over its time while it drifts sideways in runs of about
// 80 px, slowing and turning smoothly at the end of each run, and rocks between -20 and 20
// degrees. It turns about the point 30 % across and 40 % down its picture.
class Leaf : public platform::Sprite {
public:
    static constexpr double kRunLength = 80;
    static constexpr double kMaxAngle = 20;  // reached, it turns back from 19

    explicit Leaf(std::shared_ptr<const platform::PixelData> picture);
    ~Leaf() override;

    // Starts the fall from where the flake is placed; at its end the flake tells its spawner.
    void startAnim();
    // Stops falling and leaves its layer. A second call does nothing.
    void destroy();
    void setSpawner(std::weak_ptr<LeafsManager> spawner) { _spawner = std::move(spawner); }

    // Seconds of the fall; set before it starts.
    double speed = 0;

    // The drift speed in px per frame, 2 or 3, drawn once per run of the game for every flake.
    static double finalHorizontalSpeed();
    double rotZShift() const { return _rotZShift; }
    double shiftX() const { return _shiftX; }
    double horizontalSpeed() const { return _horizontalSpeed; }
    bool turning() const { return _speedChang; }
    bool falling() const { return _falling; }

private:
    void onFallUpdate();
    void onFallEnd();

    std::shared_ptr<platform::Bitmap> _picture;
    double _rotZShift;        // degrees per frame
    double _shiftX;           // change of the drift per frame while turning
    double _horizontalSpeed;  // px per frame
    double _startXPos = 0;    // where the current run began
    bool _speedChang = false;
    bool _falling = false;
    bool _destroyed = false;
    std::weak_ptr<LeafsManager> _spawner;
};
