#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"

namespace platform {

// Pixels of a picture: a size and, when loaded, 0xAARRGGBB pixels (straight alpha). Pictures
// known only by size (headless fixtures) read as fully opaque.
class PixelData {
public:
    PixelData(int width, int height);
    PixelData(int width, int height, std::vector<uint32_t> pixels);
    static std::shared_ptr<PixelData> create(int width, int height, uint32_t fill = 0x00000000);

    // The box of a picture that differs from the one colour all round it.
    struct Part {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // The box of `argb` (width x height) whose pixels are not `colour`; w = 0 when none is.
    static Part differingBox(const uint32_t* argb, int width, int height, uint32_t colour);
    // A large picture of one colour but for a small part, held as that part alone (as a dropped
    // one keeps it): read straight from a file so that its whole size is never held.
    static std::shared_ptr<PixelData> surrounded(int width, int height, uint32_t surround, Part part,
                                                 std::vector<uint32_t> partPixels);
    // Whether pictures of this size and part are held as that part when let go.
    static bool smallPart(int width, int height, int64_t partPixels) {
        return int64_t(width) * height >= kSmallPartMinPixels && partPixels * kSmallPartShare <= int64_t(width) * height;
    }
    // While its pixels are let go, the part a picture of one colour keeps (nullptr otherwise),
    // its pixels and the colour all round it.
    const Part* keptPart() const { return _dropped && _hasKept ? &_keptBox : nullptr; }
    const std::vector<uint32_t>& keptPixels() const { return _kept; }
    uint32_t surround() const { return _surround; }
    // The bytes of pixels held in memory, whole or in part.
    std::size_t heldBytes() const { return (_pixels.size() + _kept.size()) * sizeof(uint32_t); }

    int width() const { return _width; }
    int height() const { return _height; }
    bool hasPixels() const { return _dropped || !_pixels.empty(); }
    const std::vector<uint32_t>& pixels() const {
        restore();
        return _pixels;
    }
    // Every pixel opaque (size-only pictures are); kept while the pixels do not change.
    bool opaque() const;

    // Where the pixels can be read again (a picture's file), so that a copy on the device can
    // stand in for them: dropPixels() then lets them go until something reads them again.
    using Reload = std::function<std::shared_ptr<PixelData>()>;
    void setReload(Reload reload) { _reload = std::move(reload); }
    // Lets the pixels go when they can be read again as they are (unchanged since read). A
    // picture of one colour but for a small part keeps that part, and reads pixels from it.
    void dropPixels() const;
    bool pixelsDropped() const { return _dropped; }

    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    uint8_t alphaAt(int x, int y) const;

    // A copy of a sub-rectangle (clipped to the picture).
    std::shared_ptr<PixelData> copyRect(const Rectangle& rect) const;
    void copyPixels(const PixelData& source, const Rectangle& sourceRect, Point destination);
    void applyColorTransform(const Rectangle& rect, const ColorTransform& transform);
    void fillRect(const Rectangle& rect, uint32_t argb);
    std::shared_ptr<PixelData> clone() const;

    // Bumped on every change, so the renderer knows to upload again.
    uint64_t version() const { return _version; }
    // Where the pixels came from (a library symbol name), for logs and caches.
    std::string source;

private:
    void materialise();
    void restore() const;
    void keepSmallPart() const;

    int _width;
    int _height;
    mutable std::vector<uint32_t> _pixels;
    uint64_t _version = 0;
    Reload _reload;
    mutable bool _dropped = false;
    // While dropped: the part that differs from the colour all round it, when that part is at
    // most 1/kSmallPartShare of the picture (see dropPixels).
    static constexpr int kSmallPartShare = 16;
    static constexpr int64_t kSmallPartMinPixels = 1'000'000;
    mutable bool _hasKept = false;
    mutable Part _keptBox;
    mutable uint32_t _surround = 0;
    mutable std::vector<uint32_t> _kept;
    mutable int _opaque = -1;  // unknown, no, yes
    mutable uint64_t _opaqueVersion = 0;
};

}  // namespace platform
