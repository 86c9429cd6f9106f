#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/TextField.h"
#include "platform/render/RenderPass.h"
#include "platform/text/TextRasteriser.h"
#include "platform/text/TtfFontCache.h"

namespace platform {

// Draws text fields for the render pass: each field's runs drawn once into a picture (at the
// scale it shows at, so text stays sharp on a stretched window) and then drawn like any
// picture, with the field's matrix, alpha, colour transform and filters. The picture is kept
// until the field's layout changes (its text, format, box or metrics); the pass keeps its
// texture until the picture changes.
class TextPainter : public ContentPainter {
public:
    // Scales a field is drawn at, per field; a zoom passes through a few of them.
    static constexpr std::size_t kScalesPerField = 2;
    // Paints between sweeps of the pictures of fields that are gone.
    static constexpr uint64_t kSweepEvery = 600;

    explicit TextPainter(std::shared_ptr<TtfFontCache> fonts);

    bool paint(const DisplayObject& object, RenderPass& pass, const Matrix& toSurface,
               const Paint& paint) override;

    // Picture pixels per field unit for a field placed by `toSurface`: its mean scale in
    // quarter steps, from 0.25 to 4; 0 when it is squashed flat.
    static double rasterScale(const Matrix& toSurface);

    // Fields drawn into pictures since the start: once per change and scale.
    uint64_t renders() const { return _renders; }
    std::size_t cachedFields() const { return _fields.size(); }

private:
    struct Picture {
        double scale = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        TextRaster raster;
    };
    struct Cached {
        std::weak_ptr<const Object> owner;
        std::vector<Picture> pictures;
    };

    const TextRaster& rasterFor(const TextField& field, double scale);
    void sweep();

    TextRasteriser _rasteriser;
    std::unordered_map<const TextField*, Cached> _fields;
    TextRaster _uncached;  // for a field no shared pointer holds
    uint64_t _renders = 0;
    uint64_t _paints = 0;
};

}  // namespace platform
