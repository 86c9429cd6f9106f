#include "platform/render/OpaqueCover.h"

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {
// Drawn straight onto the output at full strength: no layer, fade, clip or effect in between.
bool drawsStraight(const DisplayObject& node) {
    return node.visible() && node.alpha() >= 1 && node.filters.empty() && !node.mask() && !node.isMask() &&
           !node.clipRect() && node.colorTransform().alphaMultiplier >= 1 && node.colorTransform().alphaOffset >= 0;
}
}  // namespace

bool OpaqueCover::covers(const DisplayObject& root, double stageWidth, double stageHeight) {
    const DisplayObject* node = &root;
    while (drawsStraight(*node) && node->isContainer()) {
        const auto& children = static_cast<const DisplayObjectContainer&>(*node).children();
        if (children.empty()) return false;
        node = children.front().get();
    }
    if (node->kind() != NodeKind::Bitmap || !drawsStraight(*node)) return false;
    const auto& picture = static_cast<const Bitmap&>(*node).pixelData();
    if (!picture || !opaque(picture)) return false;
    const Matrix m = node->concatenatedMatrix();
    if (m.b != 0 || m.c != 0) return false;
    const Rectangle box = m.transformRect({0, 0, double(picture->width()), double(picture->height())});
    return box.x <= 0 && box.y <= 0 && box.right() >= stageWidth && box.bottom() >= stageHeight;
}

bool OpaqueCover::opaque(const std::shared_ptr<const PixelData>& picture) {
    if (_picture.lock() == picture && _version == picture->version()) return _opaque;
    const auto& pixels = picture->pixels();
    _opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p >> 24 == 0xff; });
    _picture = picture;
    _version = picture->version();
    return _opaque;
}

}  // namespace platform
