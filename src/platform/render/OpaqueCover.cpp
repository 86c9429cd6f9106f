/*
 * Looks through the display tree from front to back for one opaque bitmap that covers the stage by
 * itself. find() stores the stage size for the whole search and empties the path, then search()
 * goes down through containers, last child first, because later children are drawn over earlier
 * ones. A branch that does not draw straight is given up at its top node.
 */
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

const DisplayObject* OpaqueCover::find(const DisplayObject& root, double stageWidth, double stageHeight,
                                       std::vector<const DisplayObject*>& path) {
    _width = stageWidth;
    _height = stageHeight;
    path.clear();
    return search(root, path);
}

const DisplayObject* OpaqueCover::search(const DisplayObject& node, std::vector<const DisplayObject*>& path) {
    if (!drawsStraight(node)) return nullptr;
    if (node.kind() == NodeKind::Bitmap) {
        const auto& picture = static_cast<const Bitmap&>(node).pixelData();
        if (!picture) return nullptr;
        const Matrix m = node.concatenatedMatrix();
        // A turned or skewed picture can leave stage corners bare although its bounding box
        // reaches them.
        if (m.b != 0 || m.c != 0) return nullptr;
        const Rectangle box = m.transformRect({0, 0, double(picture->width()), double(picture->height())});
        const bool covers = box.x <= 0 && box.y <= 0 && box.right() >= _width && box.bottom() >= _height;
        return covers && picture->opaque() ? &node : nullptr;
    }
    if (!node.isContainer()) return nullptr;
    const auto& children = static_cast<const DisplayObjectContainer&>(node).children();
    path.push_back(&node);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (const DisplayObject* found = search(**it, path)) return found;
    }
    // Takes this container off again before an earlier sibling is tried, so a failed search ends
    // with an empty path.
    path.pop_back();
    return nullptr;
}

}  // namespace platform
