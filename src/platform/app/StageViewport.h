#pragma once
#include "platform/display/Geometry.h"

namespace platform {

// The stage stretched over the whole window ("exact fit": top-left, aspect not kept), and the
// way back from window points to stage points.
class StageViewport {
public:
    void setWindowSize(int width, int height);
    int windowWidth() const { return _width; }
    int windowHeight() const { return _height; }

    // A point in window coordinates (mouse events).
    Point toStage(double windowX, double windowY) const;
    // A point given as fractions of the window (touch events).
    Point fromFractions(double fx, double fy) const;

private:
    int _width = 1024, _height = 600;
};

}  // namespace platform
