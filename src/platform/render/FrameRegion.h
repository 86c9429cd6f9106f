#pragma once
#include <vector>

#include "platform/render/RenderDevice.h"

namespace platform {

// The part of a frame to draw again: a few rectangles inside the frame. Rectangles that overlap,
// or lie so close that one box around both costs little more, become that box.
class FrameRegion {
public:
    // Pixels a box around two rectangles may add before they stay apart.
    static constexpr long kWasteAllowed = 64 * 64;

    FrameRegion(int width, int height) : _width(width), _height(height) {}

    void add(IntRect rect);
    // Joins the two rectangles whose box wastes least, again and again, until at most `most` are left.
    void joinDownTo(std::size_t most);
    void clear() { _rects.clear(); }
    bool empty() const { return _rects.empty(); }
    const std::vector<IntRect>& rects() const { return _rects; }
    // Whether `rect` (cut to the frame) lies inside one of the rectangles.
    bool covers(const IntRect& rect) const;
    long area() const;
    long frameArea() const { return long(_width) * _height; }

private:
    int _width, _height;
    std::vector<IntRect> _rects;
};

}  // namespace platform
