/*
 * Holds a picture's pixels in one of several forms and hides from readers which one it is. _pixels
 * may be full, empty for a picture known only by size, or let go, with a reload or a small kept
 * part standing in. Reads that need the whole picture call restore(); changes call materialise()
 * first and raise _version afterwards. That version tells whether the cached opacity still holds
 * and whether the pixels may be let go again.
 */
#include "platform/display/PixelData.h"

#include <algorithm>
#include <cmath>

namespace platform {

PixelData::PixelData(int width, int height) : _width(std::max(0, width)), _height(std::max(0, height)) {}

PixelData::PixelData(int width, int height, std::vector<uint32_t> pixels)
    : _width(std::max(0, width)), _height(std::max(0, height)), _pixels(std::move(pixels)) {
    // A count that does not match the size leaves a picture known only by its size, so y * _width
    // + x stays within what is held.
    if (_pixels.size() != static_cast<std::size_t>(_width) * _height) _pixels.clear();
}

std::shared_ptr<PixelData> PixelData::create(int width, int height, uint32_t fill) {
    auto data = std::make_shared<PixelData>(width, height);
    data->_pixels.assign(static_cast<std::size_t>(data->_width) * data->_height, fill);
    return data;
}

std::shared_ptr<PixelData> PixelData::surrounded(int width, int height, uint32_t surround, Part part,
                                                 std::vector<uint32_t> partPixels) {
    auto data = std::make_shared<PixelData>(width, height);
    data->_surround = surround;
    data->_keptBox = part;
    data->_kept = std::move(partPixels);
    data->_hasKept = true;
    // Starts out as if let go, so getPixel32() reads the part and restore() can build the whole
    // without a reload. `part` must lie inside the picture and partPixels hold w * h values, row
    // by row.
    data->_dropped = true;
    data->_opaque = surround >> 24 == 0xff && std::all_of(data->_kept.begin(), data->_kept.end(),
                                                           [](uint32_t p) { return p >> 24 == 0xff; });
    return data;
}

bool PixelData::opaque() const {
    if (_opaque < 0 || _opaqueVersion != _version) {
        const auto& all = pixels();
        _opaque = std::all_of(all.begin(), all.end(), [](uint32_t p) { return p >> 24 == 0xff; });
        _opaqueVersion = _version;
    }
    return _opaque == 1;
}

void PixelData::dropPixels() const {
    if (!_reload || _version != 0 || _pixels.empty()) return;
    opaque();  // known from now on without reading the file again
    // Must come before the swap, as it copies out of _pixels; swapping with an empty vector then
    // frees the memory, which clear() would not.
    keepSmallPart();
    std::vector<uint32_t>().swap(_pixels);
    _dropped = true;
}

PixelData::Part PixelData::differingBox(const uint32_t* argb, int width, int height, uint32_t colour) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = argb + static_cast<std::size_t>(y) * width;
        int first = 0;
        while (first < width && row[first] == colour) ++first;
        if (first == width) continue;
        // The scan from the right needs no bound, since row[first] differs: with colour c, a row c
        // c a b c gives first 2 and last 3.
        int last = width - 1;
        while (row[last] == colour) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A picture of one colour but for a small part (a torch's mask: dark all round its opening)
// keeps that part and the colour, so that reading a pixel (a tap's hit test) never reads the
// file again.
void PixelData::keepSmallPart() const {
    _kept.clear();
    if (int64_t(_width) * _height < kSmallPartMinPixels) return;
    // The first pixel stands for the surround; should it belong to the small part instead, the box
    // takes in nearly the whole picture and is turned down below.
    _surround = _pixels[0];
    // One colour throughout: an empty box, nothing to keep but the colour.
    const Part box = differingBox(_pixels.data(), _width, _height, _surround);
    const int x0 = box.x, y0 = box.y, w = box.w, h = box.h;
    // A 2000 x 1000 picture keeps a 300 x 400 part (120,000 x 16 = 1,920,000, within 2,000,000)
    // but not one of 400 x 400 (2,560,000).
    if (!smallPart(_width, _height, int64_t(w) * h)) return;
    _keptBox = box;
    _kept.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(&_pixels[static_cast<std::size_t>(y0 + y) * _width + x0], w, &_kept[static_cast<std::size_t>(y) * w]);
    _hasKept = true;
}

void PixelData::restore() const {
    if (!_dropped) return;
    // Cleared first, so a reload that fails is not tried again on each read.
    _dropped = false;
    if (_hasKept) {
        // The kept part and the colour all round it are the whole picture.
        _hasKept = false;
        _pixels.assign(static_cast<std::size_t>(_width) * _height, _surround);
        for (int y = 0; y < _keptBox.h; ++y)
            std::copy_n(&_kept[static_cast<std::size_t>(y) * _keptBox.w], _keptBox.w,
                        &_pixels[static_cast<std::size_t>(_keptBox.y + y) * _width + _keptBox.x]);
        std::vector<uint32_t>().swap(_kept);
        return;
    }
    const auto again = _reload ? _reload() : nullptr;
    // Should the file be gone, the picture reads as one known by its size.
    if (again && again->_width == _width && again->_height == _height) _pixels = std::move(again->_pixels);
}

void PixelData::materialise() {
    restore();
    // Opaque white is what getPixel32() gave for these pixels before, so a write changes only its
    // own.
    if (_pixels.empty()) _pixels.assign(static_cast<std::size_t>(_width) * _height, 0xffffffff);
}

uint32_t PixelData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    if (_dropped && _hasKept) {
        // With a box at (100, 200), 10 wide and 10 high, pixel (103, 202) is entry 2 * 10 + 3 = 23
        // of the kept part; this path leaves the picture let go.
        const int kx = x - _keptBox.x, ky = y - _keptBox.y;
        if (kx < 0 || ky < 0 || kx >= _keptBox.w || ky >= _keptBox.h) return _surround;
        return _kept[static_cast<std::size_t>(ky) * _keptBox.w + kx];
    }
    restore();
    if (_pixels.empty()) return 0xffffffff;
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

void PixelData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    materialise();
    _pixels[static_cast<std::size_t>(y) * _width + x] = argb;
    // A changed picture no longer matches its file, and a version above 0 keeps dropPixels() from
    // letting it go.
    ++_version;
}

uint8_t PixelData::alphaAt(int x, int y) const { return static_cast<uint8_t>(getPixel32(x, y) >> 24); }

namespace {
// Integer pixel bounds of a rectangle clipped to width x height.
void clipRect(const Rectangle& r, int width, int height, int& x0, int& y0, int& x1, int& y1) {
    // Rounds outwards, so a pixel touched in part counts: x 1.2 with width 2 gives columns 1 to 3.
    // A rectangle wholly outside can give x1 below x0, which callers must treat as empty.
    x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    x1 = std::min(width, static_cast<int>(std::ceil(r.right())));
    y1 = std::min(height, static_cast<int>(std::ceil(r.bottom())));
}
}  // namespace

std::shared_ptr<PixelData> PixelData::copyRect(const Rectangle& rect) const {
    int x0, y0, x1, y1;
    clipRect(rect, _width, _height, x0, y0, x1, y1);
    const int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    auto out = std::make_shared<PixelData>(w, h);
    out->source = source;
    restore();
    if (!_pixels.empty()) {
        out->_pixels.resize(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            std::copy_n(&_pixels[static_cast<std::size_t>(y0 + y) * _width + x0], w, &out->_pixels[static_cast<std::size_t>(y) * w]);
        }
    }
    return out;
}

void PixelData::copyPixels(const PixelData& src, const Rectangle& sourceRect, Point destination) {
    int x0, y0, x1, y1;
    clipRect(sourceRect, src._width, src._height, x0, y0, x1, y1);
    materialise();
    const int dx = static_cast<int>(std::floor(destination.x)), dy = static_cast<int>(std::floor(destination.y));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const int tx = dx + (x - x0), ty = dy + (y - y0);
            if (tx < 0 || ty < 0 || tx >= _width || ty >= _height) continue;
            // Replaces alpha too, without blending; getPixel32() also serves a source that is let
            // go or known only by size.
            _pixels[static_cast<std::size_t>(ty) * _width + tx] = src.getPixel32(x, y);
        }
    }
    ++_version;
}

void PixelData::applyColorTransform(const Rectangle& rect, const ColorTransform& transform) {
    int x0, y0, x1, y1;
    clipRect(rect, _width, _height, x0, y0, x1, y1);
    materialise();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            auto& px = _pixels[static_cast<std::size_t>(y) * _width + x];
            px = transform.apply(px);
        }
    }
    ++_version;
}

void PixelData::fillRect(const Rectangle& rect, uint32_t argb) {
    int x0, y0, x1, y1;
    clipRect(rect, _width, _height, x0, y0, x1, y1);
    materialise();
    for (int y = y0; y < y1; ++y) {
        std::fill_n(&_pixels[static_cast<std::size_t>(y) * _width + x0], std::max(0, x1 - x0), argb);
    }
    ++_version;
}

std::shared_ptr<PixelData> PixelData::clone() const {
    // pixels() first brings a dropped picture back whole. The copy starts at version 0 without a
    // reload, so dropPixels() leaves it alone until it is given one.
    auto out = std::make_shared<PixelData>(_width, _height, pixels());
    out->source = source;
    return out;
}

}  // namespace platform
