/*
 * Hands dragging to the stage and keeps a weak link to the one where the drag began, so a sprite
 * since taken off the tree can still end it.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Stage.h"

namespace platform {

Sprite::~Sprite() = default;

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    Stage* s = stage();
    if (!s) return;
    _dragStage = std::static_pointer_cast<Stage>(s->weak_from_this().lock());
    s->startDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (auto s = _dragStage.lock()) s->stopDrag(this);
    _dragStage.reset();
}

bool Sprite::dragging() const {
    auto s = _dragStage.lock();
    return s && s->isDragging(this);
}

}  // namespace platform
