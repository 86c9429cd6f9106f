/*
 * Makes whitened, recoloured and blurred pixel arrays from pictures on the CPU, and works on the
 * alpha of raw arrays. For a glow, blurredSilhouette() gets a radius per axis from boxRadius(),
 * copies the source alpha into the middle of a padded buffer, and runs boxPass() over rows and
 * columns three times before writing white pixels with the blurred alpha.
 */
#include "platform/render/PixelEffects.h"

#include <algorithm>
#include <cmath>

namespace platform::pixels {

std::vector<uint32_t> of(const PixelData& picture) {
    if (picture.hasPixels()) return picture.pixels();
    return std::vector<uint32_t>(static_cast<std::size_t>(picture.width()) * picture.height(), 0xffffffff);
}

std::vector<uint32_t> whiteSilhouette(const PixelData& picture) {
    std::vector<uint32_t> out = of(picture);
    for (auto& px : out) px |= 0x00ffffff;
    return out;
}

std::vector<uint32_t> baked(const PixelData& picture, const Paint& paint) {
    std::vector<uint32_t> out = of(picture);
    for (auto& px : out) px = paint.apply(px);
    return out;
}

int boxRadius(double blur) {
    // Three passes of radius r reach 3r: a third of half the blur, so the glow reaches about
    // half the blur past the edge, as a single box of that width would.
    if (!(blur >= 1)) return 0;
    // Blur 12 gives radius 2 and a reach of 6. Blur 1 would round to 0 and is raised to 1;
    // anything above 255 counts as 255, which gives radius 43.
    return std::max(1, static_cast<int>(std::lround(std::min(blur, 255.0) / 6)));
}

int blurReach(double blur) {
    return 3 * boxRadius(blur);
}

namespace {
// One box pass along rows (step 1) or columns (step = width), over `count` lines of `length`.
void boxPass(std::vector<uint8_t>& a, std::vector<uint8_t>& tmp, int length, int count, int step,
             int lineStep, int r) {
    if (r <= 0) return;
    const int window = 2 * r + 1;
    for (int line = 0; line < count; ++line) {
        const int base = line * lineStep;
        int sum = 0;
        // Window centred on -1 before the first output: only indices >= 0 count.
        for (int k = 0; k <= r - 1 && k < length; ++k) sum += a[base + k * step];
        for (int i = 0; i < length; ++i) {
            // The window slides: one value enters at i + r and one leaves at i - r - 1, so the
            // cost per pixel does not grow with r. Places past either end count as 0 while the
            // divisor stays the full window, which makes the ends fade.
            const int add = i + r, drop = i - r - 1;
            if (add < length) sum += a[base + add * step];
            if (drop >= 0) sum -= a[base + drop * step];
            tmp[base + i * step] = static_cast<uint8_t>((sum + window / 2) / window);
        }
    }
    // The results wait in tmp until now because the sliding sum still subtracts old values from up
    // to r + 1 places behind the output.
    for (int line = 0; line < count; ++line) {
        const int base = line * lineStep;
        for (int i = 0; i < length; ++i) a[base + i * step] = tmp[base + i * step];
    }
}
}  // namespace

Padded blurredSilhouette(const std::vector<uint32_t>& argb, int width, int height, double blurX, double blurY,
                         double strength) {
    Padded out;
    if (width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * height) return out;
    const int rx = boxRadius(blurX), ry = boxRadius(blurY);
    out.padX = 3 * rx + 1;  // one more pixel keeps the faded edge off the texture border
    out.padY = 3 * ry + 1;
    // A source 10 pixels wide with blurX 12 gets padX 7 and becomes 24 wide.
    out.width = width + 2 * out.padX;
    out.height = height + 2 * out.padY;
    std::vector<uint8_t> a(static_cast<std::size_t>(out.width) * out.height, 0), tmp(a.size(), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            a[static_cast<std::size_t>(y + out.padY) * out.width + x + out.padX] =
                static_cast<uint8_t>(argb[static_cast<std::size_t>(y) * width + x] >> 24);
        }
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, tmp, out.width, out.height, 1, out.width, rx);
        boxPass(a, tmp, out.height, out.width, out.width, 1, ry);
    }
    const double gain = std::max(0.0, strength);
    out.pixels.resize(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A strength above 1 hardens the faded edge: at strength 2, alpha 60 becomes 120 and alpha
        // 200 stops at 255.
        const auto v = static_cast<uint32_t>(std::min(255.0, std::round(a[i] * gain)));
        out.pixels[i] = (v << 24) | 0x00ffffff;
    }
    return out;
}

void unpremultiply(std::vector<uint32_t>& argb, const std::vector<uint32_t>* mask) {
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const uint32_t px = argb[i];
        uint32_t a = px >> 24;
        // A clear pixel has no colour to recover, and dividing by its alpha would divide by zero.
        if (a == 0) {
            argb[i] = 0;
            continue;
        }
        // Rounds to nearest: colour 64 at alpha 128 becomes 128. The cap handles a stored colour
        // larger than its alpha.
        auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        const uint32_t r = straight((px >> 16) & 0xff), g = straight((px >> 8) & 0xff),
                       b = straight(px & 0xff);
        // The mask lowers alpha only, after the colours were divided by the picture's own alpha.
        if (mask && i < mask->size()) a = (a * ((*mask)[i] >> 24) + 127) / 255;
        argb[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

IntRect visibleBounds(const uint32_t* argb, int width, int height, int margin) {
    return visibleBounds(argb, width, IntRect{0, 0, width, height}, margin);
}

IntRect visibleBounds(const uint32_t* argb, int width, const IntRect& area, int margin) {
    const int x0 = area.x, x1 = area.x + area.w, y1 = area.y + area.h;
    // Starts inside out, so that the first visible pixel sets all four sides; right still at -1
    // after the loop means there was none. The area must lie within the picture.
    int left = x1, right = -1, top = y1, bottom = -1;
    for (int y = area.y; y < y1; ++y) {
        const uint32_t* row = argb + static_cast<std::size_t>(y) * width;
        int x = x0;
        while (x < x1 && (row[x] >> 24) == 0) ++x;
        if (x == x1) continue;
        // Needs no lower bound, since the scan from the left already found a visible pixel in this
        // row.
        int last = x1 - 1;
        while ((row[last] >> 24) == 0) --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {};
    left = std::max(x0, left - margin), top = std::max(area.y, top - margin);
    right = std::min(x1 - 1, right + margin), bottom = std::min(y1 - 1, bottom + margin);
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace platform::pixels
