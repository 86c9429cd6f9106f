/*
 * Cuts one rectangle to another; two that merely touch share no pixels and give zero width and
 * height.
 */
#include "platform/render/RenderDevice.h"

#include <algorithm>

namespace platform {

IntRect IntRect::intersection(const IntRect& o) const {
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
}

}  // namespace platform
