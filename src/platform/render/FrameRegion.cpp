/*
 * Keeps the parts of a frame to redraw as a short list of rectangles, each cut to the frame. A new
 * rectangle swallows those near it before it is stored, and reducing the list feeds each joined
 * box back through the same step, so it can swallow more. The queries read the list as it stands.
 */
#include "platform/render/FrameRegion.h"

#include <algorithm>

namespace platform {

namespace {
long areaOf(const IntRect& r) {
    return r.empty() ? 0 : long(r.w) * r.h;
}

IntRect around(const IntRect& a, const IntRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void FrameRegion::add(IntRect rect) {
    rect = rect.intersection({0, 0, _width, _height});
    if (rect.empty()) return;
    // Each merge may bring the box near another: go round until none is.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            const IntRect both = around(rect, _rects[i]);
            // The waste is what the box covers and neither rectangle does; the overlap is added
            // back because both areas include it. Two 10 by 10 squares 10 pixels apart in a row
            // give 300 - 100 - 100 + 0 = 100, under 4096, so they merge.
            if (areaOf(both) - areaOf(rect) - areaOf(_rects[i]) + areaOf(rect.intersection(_rects[i])) >
                kWasteAllowed)
                continue;
            rect = both;
            _rects.erase(_rects.begin() + long(i));
            merged = true;
            break;
        }
    }
    _rects.push_back(rect);
}

// A `most` of 0 counts as 1. Each round takes two rectangles out and puts one back at most, so the
// loop ends.
void FrameRegion::joinDownTo(std::size_t most) {
    while (_rects.size() > std::max<std::size_t>(most, 1)) {
        std::size_t bestI = 0, bestJ = 1;
        long bestWaste = -1;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            for (std::size_t j = i + 1; j < _rects.size(); ++j) {
                const long waste = areaOf(around(_rects[i], _rects[j])) - areaOf(_rects[i]) - areaOf(_rects[j]);
                if (bestWaste < 0 || waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
            }
        }
        const IntRect both = around(_rects[bestI], _rects[bestJ]);
        // bestJ is the larger index, so erasing it first leaves bestI valid.
        _rects.erase(_rects.begin() + long(bestJ));
        _rects.erase(_rects.begin() + long(bestI));
        add(both);  // the box may now overlap or lie near others
    }
}

bool FrameRegion::covers(const IntRect& rect) const {
    const IntRect r = rect.intersection({0, 0, _width, _height});
    if (r.empty()) return true;
    // One rectangle must hold all of it: a piece spread over two counts as not covered.
    return std::any_of(_rects.begin(), _rects.end(),
                       [&r](const IntRect& o) { return o.intersection(r) == r; });
}

long FrameRegion::area() const {
    long total = 0;
    for (const IntRect& r : _rects) total += areaOf(r);
    return total;
}

}  // namespace platform
