#include "platform/display/Sprite.h"

#include "platform/display/Stage.h"

namespace platform {

Sprite::~Sprite() = default;

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    if (Stage* s = stage()) s->startDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (Stage* s = stage()) s->stopDrag(this);
}

bool Sprite::dragging() const {
    Stage* s = stage();
    return s && s->isDragging(this);
}

}  // namespace platform
