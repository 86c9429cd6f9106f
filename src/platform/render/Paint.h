#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/display/ColorTransform.h"
#include "platform/display/Filters.h"

namespace platform {

// The colour state of a node as the render pass carries it down the tree: the concatenated
// colour transform (alpha included) and, once a colour-matrix filter is met, one 4x5 matrix
// that holds everything (a colour transform is a matrix too).
class Paint {
public:
    using Matrix45 = std::array<double, 20>;

    Paint() = default;
    explicit Paint(const ColorTransform& ct) : _ct(ct) {}

    // A child's paint: its own transform and alpha, then its colour-matrix filters, then the parent's.
    static Paint inside(const Paint& parent, const ColorTransform& own, double alpha,
                        const FilterList& filters);

    const ColorTransform& transform() const { return _ct; }
    const std::optional<Matrix45>& matrix() const { return _matrix; }

    bool isIdentity() const { return !_matrix && _ct.isIdentity(); }
    // Nothing can show: alpha multiplied to zero with no alpha offset to bring it back.
    bool invisible() const { return !_matrix && _ct.alphaMultiplier <= 0 && _ct.alphaOffset <= 0; }
    // Multipliers only, all within 0..1: colour and alpha modulation draw it.
    bool modulatesOnly() const;
    // Modulation plus non-negative colour offsets: a white silhouette added on top draws it.
    bool modulatesAndAdds() const;

    // One straight-alpha 0xAARRGGBB pixel through the paint.
    uint32_t apply(uint32_t argb) const;
    // The same paint without its alpha multiplier, when that can be applied as alpha modulation
    // instead (no matrix, no alpha offset); alphaOut receives it.
    Paint withoutAlpha(double& alphaOut) const;

    // A quantised identity for caches of baked pictures.
    std::array<int32_t, 20> key() const;

private:
    Paint followedBy(const Paint& outer) const;
    Matrix45 asMatrix() const;

    ColorTransform _ct;
    std::optional<Matrix45> _matrix;
};

}  // namespace platform
