#pragma once
#include <memory>

#include "platform/display/Sprite.h"

// The blinds: 10-px strips every 20 px across a picture's width, as high as the picture, starting
// at its left edge. Only whole 20-px steps get a strip, so a picture narrower than 20 px gets none.
class MultiSquareMask : public platform::Sprite {
public:
    static constexpr unsigned SMALL_SQUARE_WIDTH = 10;
    static constexpr unsigned SPACE = 10;
    static constexpr uint32_t kStripColour = 0xFF0000;  // never seen

    MultiSquareMask(double width, double height);

    unsigned stripCount() const;
    const std::shared_ptr<platform::Sprite>& canvas() const { return _canvas; }

private:
    double _width, _height;
    std::shared_ptr<platform::Sprite> _canvas;
};
