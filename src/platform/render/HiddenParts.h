#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/PixelData.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextureCache.h"

namespace platform {

// Which parts of a frame's large pictures are hidden under opaque pictures drawn after them (a
// background under the house and the frame in front of it, a room under a window over it):
// those parts need not be drawn, as what covers them replaces their pixels whatever they were.
// Worked out before the frame is drawn, again only when a picture taking part moved, changed or
// came or went. Only pictures drawn onto the output itself count, not in a layer: a cover must
// be at full strength, uncut and not turned; a covered picture may be faded or clipped but must
// be drawn one to one in whole pixels (parts of a scaled one would sample a little differently).
// A cover masked by a picture that is opaque but for an opening (a torch's cover) covers what is
// beneath it outside the opening.
class HiddenParts {
public:
    // Square cells of a covered picture, in its own pixels, that are drawn or left out whole.
    static constexpr int kCell = 16;
    // Smaller pictures are drawn whole and hide nothing: not worth the bookkeeping.
    static constexpr double kMinArea = 64 * 64;
    // A picture is cut only when each of its parts leaves out this much of the output on average.
    static constexpr double kPartArea = 4096;

    // The opaque parts of a picture (rectangles of opaque pixels, in its own pixels) that can
    // cover others; none for small pictures.
    static std::vector<IntRect> opaqueParts(const uint32_t* argb, int width, int height);
    // The same, of a picture read a row at a time (a row's pointer holds until the next is asked).
    static std::vector<IntRect> opaqueParts(const std::function<const uint32_t*(int)>& row, int width, int height);

    // The frame about to be drawn from `root`, placed by `rootMatrix` onto a width x height output.
    void find(const DisplayObject& root, const Matrix& rootMatrix, int width, int height,
              TextureCache& textures);

    // The parts of `node`'s picture to draw (its own pixels) when it is drawn at `m`: nullptr to
    // draw all of it, as when nothing of it is hidden.
    const std::vector<IntRect>* shownParts(const DisplayObject& node, const Matrix& m) const;

    bool enabled = true;  // off: every picture drawn whole (to compare frames in tests)

private:
    // Where a picture mask lets its cover through whole, in output pixels: inside `within`
    // but for `opening` (empty: none).
    struct MaskWindow {
        IntRect within, opening;
    };
    struct Item {
        const DisplayObject* node = nullptr;
        const PixelData* picture = nullptr;
        Matrix m;
        const std::vector<IntRect>* opaque = nullptr;  // when it covers what is beneath
        std::optional<MaskWindow> window;              // when it is under such a mask
    };
    struct Plan {
        Matrix m;
        std::vector<IntRect> shown;
    };
    class Coverage;

    void collect(const DisplayObject& node, const Matrix& parent, bool straight, TextureCache& textures,
                 const std::optional<MaskWindow>& window);
    static std::optional<MaskWindow> openingMask(const DisplayObject& node, const Matrix& parent,
                                                 TextureCache& textures);
    uint64_t signature(int width, int height) const;
    void plan(int width, int height);
    // The cells of a picture not all covered, as few rectangles; what is left out, in hiddenArea.
    static std::vector<IntRect> shownCells(const Item& item, const Coverage& coverage, int width, int height,
                                           double& hiddenArea);

    std::vector<Item> _items;
    std::unordered_map<const DisplayObject*, Plan> _plans;
    uint64_t _signature = 0;
    bool _planned = false;  // _plans hold for _signature
};

}  // namespace platform
