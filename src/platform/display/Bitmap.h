#pragma once
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/PixelData.h"

namespace platform {

// A picture. Hit over its whole rectangle, whatever its alpha, unless hitWhereDrawn() was called.
// Pixels are shared between the instances of a library symbol; editablePixels() gives this bitmap
// its own copy first.
class Bitmap : public DisplayObject {
public:
    Bitmap() { setKind(NodeKind::Bitmap); }
    explicit Bitmap(std::shared_ptr<const PixelData> pixels) : _pixels(std::move(pixels)) { setKind(NodeKind::Bitmap); }

    const std::shared_ptr<const PixelData>& pixelData() const { return _pixels; }
    void setPixelData(std::shared_ptr<const PixelData> pixels) {
        _pixels = std::move(pixels);
        _drawn.reset();
    }
    // Copy on write: never changes the pixels another object shows.
    PixelData& editablePixels();

    bool smoothing = true;

    Rectangle contentBounds() const override;
    bool hasContent() const override { return _pixels != nullptr; }
    bool hitContent(Point local) const override;
    // From now on hit only where the picture shows (at least half opaque), as its pixels are now:
    // a picture drawn over others lets taps through its clear parts. A picture known only by its
    // size stays hit over its rectangle.
    void hitWhereDrawn();

private:
    std::shared_ptr<const std::vector<bool>> _drawn;  // row-major, when hit where drawn
    std::shared_ptr<const PixelData> _pixels;
    std::shared_ptr<PixelData> _own;  // set once this bitmap has its own copy
};

}  // namespace platform
