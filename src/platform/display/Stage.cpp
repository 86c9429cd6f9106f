/*
 * Moves the dragged sprite, advances the playing clips and hands out pictures queued for later
 * screens. Each pointer change places the dragged sprite afresh from its stored offset, so errors
 * don't add up. The clip listener is added in init and removed in the destructor, so the clock
 * must outlive the stage.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/display/Sprite.h"
#include "platform/time/Clock.h"

namespace platform {

Stage::Stage(Clock& clock) : _clock(clock) { name = "stage"; }

Stage::~Stage() { _clock.frames(Clock::Phase::Clips).unlistenAll(this); }

void Stage::init() { _clock.frames(Clock::Phase::Clips).listen(Clock::kEnterFrame, this, &Stage::onClipPhase); }

void Stage::onClipPhase(Event&) { _playingClips.advance(*this); }

void Stage::setPointer(Point p) {
    _pointer = p;
    updateDrag();
}

void Stage::sendAhead(const std::shared_ptr<const PixelData>& picture, bool smooth) {
    if (picture) _ahead.push_back({picture, smooth, _clock.frameCount()});
}

std::shared_ptr<const PixelData> Stage::nextAhead(bool& smooth) {
    // Entries stay in the order asked for, so the first one from the current frame ends the
    // search: one queued in frame 7 comes out from frame 8 on.
    while (!_ahead.empty() && _ahead.front().frame < _clock.frameCount()) {
        const Ahead next = _ahead.front();
        _ahead.pop_front();
        if (auto picture = next.picture.lock()) {
            smooth = next.smooth;
            return picture;
        }
    }
    return nullptr;
}

bool Stage::hitContent(Point local) const { return contentBounds().contains(local); }

void Stage::startDrag(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds) {
    if (!sprite) return;
    Drag drag;
    drag.sprite = sprite->self<Sprite>();
    drag.bounds = bounds;
    if (!lockCenter) {
        const Point pointerInParent =
            sprite->parent() ? sprite->parent()->globalToLocal(_pointer) : _pointer;
        // With the sprite at x 50 and the pointer at 60, the offset is -10, so a pointer at 80
        // puts the sprite at 70.
        drag.offset = {sprite->x() - pointerInParent.x, sprite->y() - pointerInParent.y};
    }
    _drag = drag;
    updateDrag();
}

void Stage::stopDrag(const Sprite* sprite) {
    // A null sprite ends whatever drag is running.
    if (_drag && (!sprite || _drag->sprite.lock().get() == sprite)) _drag.reset();
}

void Stage::updateDrag() {
    if (!_drag) return;
    auto sprite = _drag->sprite.lock();
    if (!sprite) {
        _drag.reset();
        return;
    }
    const Point p = sprite->parent() ? sprite->parent()->globalToLocal(_pointer) : _pointer;
    double x = p.x + _drag->offset.x, y = p.y + _drag->offset.y;
    if (_drag->bounds) {
        const Rectangle& b = *_drag->bounds;
        // Bounds of negative size can have right() below x, and std::clamp needs its low end
        // first.
        x = std::clamp(x, std::min(b.x, b.right()), std::max(b.x, b.right()));
        y = std::clamp(y, std::min(b.y, b.bottom()), std::max(b.y, b.bottom()));
    }
    sprite->setPosition(x, y);
}

}  // namespace platform
