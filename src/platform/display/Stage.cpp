#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {
// Clips are containers, so only containers are walked. A frame script may take clips off or put
// them back: each container's children are walked from a snapshot on the shared `pending` stack,
// and one no longer in the container is passed over.
using Pending = std::vector<std::shared_ptr<DisplayObjectContainer>>;

void advanceClips(DisplayObjectContainer& container, Pending& pending) {
    const std::size_t base = pending.size();
    for (const auto& child : container.children()) {
        if (child->isContainer()) pending.emplace_back(child, static_cast<DisplayObjectContainer*>(child.get()));
    }
    const std::size_t end = pending.size();
    for (std::size_t i = base; i < end; ++i) {
        DisplayObjectContainer* inner = pending[i].get();  // held by `pending`, wherever it moves
        if (inner->parent() != &container) continue;
        if (inner->kind() == NodeKind::MovieClip) {
            static_cast<MovieClip*>(inner)->advanceFrame();
            if (inner->parent() != &container) continue;  // its script took it off: its children rest
        }
        advanceClips(*inner, pending);
    }
    pending.resize(base);
}
}  // namespace

Stage::Stage(Clock& clock) : _clock(clock) { name = "stage"; }

Stage::~Stage() { _clock.frames(Clock::Phase::Clips).unlistenAll(this); }

void Stage::init() { _clock.frames(Clock::Phase::Clips).listen(Clock::kEnterFrame, this, &Stage::onClipPhase); }

void Stage::onClipPhase(Event&) { advanceClips(*this, _clipWalk); }

void Stage::setPointer(Point p) {
    _pointer = p;
    updateDrag();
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
        drag.offset = {sprite->x() - pointerInParent.x, sprite->y() - pointerInParent.y};
    }
    _drag = drag;
    updateDrag();
}

void Stage::stopDrag(const Sprite* sprite) {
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
        x = std::clamp(x, std::min(b.x, b.right()), std::max(b.x, b.right()));
        y = std::clamp(y, std::min(b.y, b.bottom()), std::max(b.y, b.bottom()));
    }
    sprite->setPosition(x, y);
}

}  // namespace platform
