/*
 * Combines colour changes down the display tree and runs pixels through the result. inside()
 * builds a node's own paint and chains it before the parent's with followedBy(). Two plain
 * transforms stay a ColorTransform; once either side has a matrix, both are multiplied as 4x5
 * matrices and the result is read from the matrix alone.
 */
#include "platform/render/Paint.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
bool unit(double v) {
    return v >= 0 && v <= 1;
}

uint32_t clampChannel(double v) {
    return static_cast<uint32_t>(std::clamp(std::round(v), 0.0, 255.0));
}

// outer after inner, both 4x5 over (r, g, b, a, 1).
Paint::Matrix45 compose(const Paint::Matrix45& outer, const Paint::Matrix45& inner) {
    Paint::Matrix45 out{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            double v = 0;
            for (int k = 0; k < 4; ++k) v += outer[row * 5 + k] * inner[k * 5 + col];
            // Column 4 holds the offsets, and inner's implied last row is 0 0 0 0 1, so outer's
            // own offset is added once. Inner 2x + 10 followed by outer 0.5x + 3 gives x + 8.
            if (col == 4) v += outer[row * 5 + 4];
            out[row * 5 + col] = v;
        }
    }
    return out;
}
}  // namespace

Paint Paint::inside(const Paint& parent, const ColorTransform& own, double alpha, const FilterList& filters) {
    ColorTransform ct = own;
    ct.alphaMultiplier *= alpha;  // the alpha property is one more alpha multiplier
    Paint p(ct);
    // Filters of other kinds leave the paint as it is.
    for (const auto& f : filters) {
        if (auto* cm = std::get_if<ColorMatrixFilter>(&f)) {
            Paint m;
            m._matrix = cm->matrix;
            p = p.followedBy(m);
        }
    }
    return p.followedBy(parent);
}

Paint Paint::followedBy(const Paint& outer) const {
    if (outer.isIdentity()) return *this;
    if (isIdentity()) return outer;
    Paint out;
    if (!_matrix && !outer._matrix) {
        out._ct = outer._ct.concat(_ct);
        return out;
    }
    out._matrix = compose(outer.asMatrix(), asMatrix());
    return out;
}

Paint::Matrix45 Paint::asMatrix() const {
    if (_matrix) return *_matrix;
    return {_ct.redMultiplier,
            0,
            0,
            0,
            _ct.redOffset,
            0,
            _ct.greenMultiplier,
            0,
            0,
            _ct.greenOffset,
            0,
            0,
            _ct.blueMultiplier,
            0,
            _ct.blueOffset,
            0,
            0,
            0,
            _ct.alphaMultiplier,
            _ct.alphaOffset};
}

bool Paint::modulatesOnly() const {
    return !_matrix && unit(_ct.redMultiplier) && unit(_ct.greenMultiplier) && unit(_ct.blueMultiplier) &&
           unit(_ct.alphaMultiplier) && !_ct.hasOffsets();
}

bool Paint::modulatesAndAdds() const {
    return !_matrix && unit(_ct.redMultiplier) && unit(_ct.greenMultiplier) && unit(_ct.blueMultiplier) &&
           unit(_ct.alphaMultiplier) && _ct.redOffset >= 0 && _ct.greenOffset >= 0 && _ct.blueOffset >= 0 &&
           _ct.alphaOffset == 0;
}

uint32_t Paint::apply(uint32_t argb) const {
    if (!_matrix) return _ct.apply(argb);
    const double in[4] = {double((argb >> 16) & 0xff), double((argb >> 8) & 0xff), double(argb & 0xff),
                          double(argb >> 24)};
    const Matrix45& m = *_matrix;
    uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
        double v = m[row * 5 + 4];
        for (int k = 0; k < 4; ++k) v += m[row * 5 + k] * in[k];
        // Clamped after the whole row is summed, so an offset can bring an overshoot back into
        // range: 200 * 2 - 255 gives 145, not 0.
        out[row] = clampChannel(v);
    }
    return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}

Paint Paint::withoutAlpha(double& alphaOut) const {
    alphaOut = 1;
    // An alpha offset is added after the multiplier, so the multiplier cannot be split off then;
    // one outside 0..1 does not fit modulation. In these cases the paint comes back whole and
    // alphaOut stays 1.
    if (_matrix || _ct.alphaOffset != 0 || !unit(_ct.alphaMultiplier)) return *this;
    Paint p = *this;
    alphaOut = _ct.alphaMultiplier;
    p._ct.alphaMultiplier = 1;
    return p;
}

// Taken from the matrix form, so a transform and a matrix with the same numbers share a key.
// Multipliers 0.5 and 0.501 both become 128 and also share one.
std::array<int32_t, 20> Paint::key() const {
    std::array<int32_t, 20> k{};
    const Matrix45 m = asMatrix();
    for (int i = 0; i < 20; ++i) {
        // Multipliers to 1/256, offsets to whole units.
        k[i] = static_cast<int32_t>(std::lround(i % 5 == 4 ? m[i] : m[i] * 256));
    }
    return k;
}

}  // namespace platform
