#include "platform/display/Bitmap.h"

namespace platform {

PixelData& Bitmap::editablePixels() {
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

}  // namespace platform
