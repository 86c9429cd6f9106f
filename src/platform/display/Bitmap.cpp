/*
 * Copies shared pixels before the first edit and answers hits from the rectangle, or from a
 * one-bit-per-pixel map taken at the last hitWhereDrawn().
 */
#include "platform/display/Bitmap.h"

namespace platform {

PixelData& Bitmap::editablePixels() {
    // The two differ after setPixelData() has swapped in another picture: the old copy is dropped
    // and the new one cloned.
    if (!_own || _own != _pixels) {
        _own = _pixels ? _pixels->clone() : std::make_shared<PixelData>(0, 0);
        _pixels = _own;
    }
    return *_own;
}

Rectangle Bitmap::contentBounds() const {
    if (!_pixels) return {};
    return {0, 0, double(_pixels->width()), double(_pixels->height())};
}

bool Bitmap::hitContent(Point local) const {
    if (!contentBounds().contains(local)) return false;
    if (!_drawn) return true;
    const auto x = static_cast<size_t>(local.x), y = static_cast<size_t>(local.y);
    const auto w = static_cast<size_t>(_pixels->width());
    // Without x < w, an x equal to the width would read the next row's first pixel.
    return x < w && y * w + x < _drawn->size() && (*_drawn)[y * w + x];
}

void Bitmap::hitWhereDrawn() {
    _drawn.reset();
    if (!_pixels || !_pixels->hasPixels()) return;
    const auto& argb = _pixels->pixels();
    auto drawn = std::make_shared<std::vector<bool>>(argb.size());
    for (size_t i = 0; i < argb.size(); ++i) (*drawn)[i] = (argb[i] >> 24) >= 0x80;
    _drawn = std::move(drawn);
}

}  // namespace platform
