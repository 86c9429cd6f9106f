#include "platform/display/DrawnState.h"

#include <cstring>
#include <variant>

#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform {

bool DrawnState::takeChanges(const DisplayObject& root) {
    _now.clear();
    _nowLives.clear();
    read(root, false, true);
    bool changed = !_kept || _now != _drawn;
    for (std::size_t i = 0; !changed && i < _drawnLives.size(); ++i) changed = _drawnLives[i].expired();
    if (!changed) return false;
    _drawn.swap(_now);
    _drawnLives.swap(_nowLives);
    _kept = true;
    return true;
}

void DrawnState::number(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    word(bits);
}

void DrawnState::readPicture(const std::shared_ptr<const PixelData>& picture) {
    pointer(picture.get());
    if (!picture) return;
    word(picture->version());
    _nowLives.emplace_back(picture);
}

void DrawnState::read(const DisplayObject& node, bool whole, bool root) {
    pointer(&node);
    if (auto life = node.weak_from_this(); !life.expired()) _nowLives.emplace_back(std::move(life));
    const bool visible = root || node.visible();
    word(uint64_t(node.kind()) | uint64_t(visible) << 8 | uint64_t(node.isMask()) << 9);
    // A hidden object draws nothing; a mask is drawn through the object it cuts.
    if (!whole && (!visible || (node.isMask() && !root))) return;

    const Matrix& m = node.matrix();
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, node.alpha()}) number(v);
    const ColorTransform& ct = node.colorTransform();
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                     ct.greenOffset, ct.blueOffset, ct.alphaOffset})
        number(v);
    const auto& clip = node.clipRect();
    word(clip.has_value());
    if (clip) {
        for (double v : {clip->x, clip->y, clip->width, clip->height}) number(v);
    }
    pointer(node.mask().get());
    if (const auto& mask = node.mask()) {
        // Placed in its parent's space, whose ancestors may be hidden.
        const Matrix placed = mask->concatenatedMatrix();
        for (double v : {placed.a, placed.b, placed.c, placed.d, placed.tx, placed.ty}) number(v);
        read(*mask, true, false);
    }

    word(node.filters.size());
    for (const Filter& filter : node.filters) {
        word(filter.index());
        if (const auto* glow = std::get_if<GlowFilter>(&filter)) {
            word(glow->color | uint64_t(glow->inner) << 32 | uint64_t(glow->knockout) << 33);
            for (double v : {glow->alpha, glow->blurX, glow->blurY, glow->strength}) number(v);
        } else if (const auto* shadow = std::get_if<DropShadowFilter>(&filter)) {
            word(shadow->color | uint64_t(shadow->inner) << 32 | uint64_t(shadow->knockout) << 33);
            for (double v : {shadow->distance, shadow->angle, shadow->alpha, shadow->blurX, shadow->blurY,
                             shadow->strength})
                number(v);
        } else if (const auto* matrix = std::get_if<ColorMatrixFilter>(&filter)) {
            for (double v : matrix->matrix) number(v);
        }
    }
    const bool wholeBelow = whole || !node.filters.empty();

    switch (node.kind()) {
        case NodeKind::Bitmap: {
            const auto& bitmap = static_cast<const Bitmap&>(node);
            readPicture(bitmap.pixelData());
            word(bitmap.smoothing);
            break;
        }
        case NodeKind::Shape:
            word(static_cast<const Shape&>(node).graphics.version());
            break;
        case NodeKind::MovieClip:
            readPicture(static_cast<const MovieClip&>(node).framePicture());
            [[fallthrough]];
        case NodeKind::Sprite:
            word(static_cast<const Sprite&>(node).graphics.version());
            break;
        case NodeKind::Text: {
            const auto& text = static_cast<const TextField&>(node);
            word(text.layoutVersion());
            for (double v : {text.boxWidth(), text.boxHeight()}) number(v);
            break;
        }
        case NodeKind::Button:
            if (const DisplayObject* shown = static_cast<const SimpleButton&>(node).currentStateObject()) {
                read(*shown, wholeBelow, false);
            } else {
                word(0);
            }
            break;
        default:
            break;
    }
    if (node.isContainer()) {
        const auto& children = static_cast<const DisplayObjectContainer&>(node).children();
        word(children.size());
        for (const auto& child : children) read(*child, wholeBelow, false);
    }
}

}  // namespace platform
