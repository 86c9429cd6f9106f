/*
 * Turns each text field into a picture at a rounded scale and hands it to the render pass with a
 * matrix that undoes that scale. paint() picks the scale, rasterFor() finds or draws the picture,
 * and sweep() drops the entries of dead fields. Entries are keyed by field address, which a later
 * field may reuse, so each also holds a weak pointer that tells the two apart.
 */
#include "platform/text/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Compares control blocks, not addresses, so it still answers correctly once either object is
// gone.
bool sameOwner(const std::weak_ptr<const Object>& a, const std::weak_ptr<const Object>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TextPainter::TextPainter(std::shared_ptr<TtfFontCache> fonts) : _rasteriser(std::move(fonts)) {}

double TextPainter::rasterScale(const Matrix& m) {
    const double mean = std::sqrt(std::abs(m.determinant()));
    // Written as a negated test so that NaN also ends as 0.
    if (!(mean > 1e-6) || !std::isfinite(mean)) return 0;
    // Quarter steps let a small zoom reuse a picture: a mean of 1.3 gives 5.2, rounds to 5 and
    // returns 1.25.
    return std::clamp(std::round(mean * 4) / 4, 0.25, 4.0);
}

bool TextPainter::paint(const DisplayObject& object, RenderPass& pass, const Matrix& toSurface,
                        const Paint& paint) {
    const auto* field = dynamic_cast<const TextField*>(&object);
    if (!field) return false;
    const double scale = rasterScale(toSurface);
    if (scale <= 0) return true;
    if (++_paints % kSweepEvery == 0) sweep();
    const TextRaster& raster = rasterFor(*field, scale);
    if (!raster.picture) return true;
    // Uses the raster's own scale, which the rasteriser may have lowered below the one asked for.
    const double unit = 1 / raster.scale;
    const Matrix local{unit, 0, 0, unit, raster.origin.x, raster.origin.y};
    pass.drawPicture(raster.picture, true, local.concat(toSurface), paint);
    return true;
}

const TextRaster& TextPainter::rasterFor(const TextField& field, double scale) {
    const uint64_t version = field.layoutVersion();
    const std::weak_ptr<const Object> owner = field.weak_from_this();
    if (owner.expired()) {
        // Nothing tells this field from a later one at the same address: no keeping.
        ++_renders;
        _uncached = _rasteriser.draw(field, scale);
        return _uncached;
    }
    Cached& cached = _fields[&field];
    // A new entry has an empty owner, so it fails the first test and is filled here too.
    if (!sameOwner(cached.owner, owner) || cached.owner.expired()) cached = Cached{owner, {}};
    // A new layout makes every kept picture of the field stale.
    std::erase_if(cached.pictures, [&](const Picture& p) { return p.version != version; });
    auto it = std::find_if(cached.pictures.begin(), cached.pictures.end(),
                           [&](const Picture& p) { return p.scale == scale; });
    if (it == cached.pictures.end()) {
        if (cached.pictures.size() >= kScalesPerField) {
            cached.pictures.erase(
                std::min_element(cached.pictures.begin(), cached.pictures.end(),
                                 [](const Picture& a, const Picture& b) { return a.lastUsed < b.lastUsed; }));
        }
        ++_renders;
        cached.pictures.push_back(Picture{scale, version, 0, _rasteriser.draw(field, scale)});
        it = cached.pictures.end() - 1;
    }
    it->lastUsed = _paints;
    return it->raster;
}

void TextPainter::sweep() {
    std::erase_if(_fields, [](const auto& entry) { return entry.second.owner.expired(); });
}

}  // namespace platform
