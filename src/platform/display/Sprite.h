#pragma once
#include <memory>
#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

class Stage;

// A container with its own vector drawing (beneath its children) that can be dragged.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() { setKind(NodeKind::Sprite); }
    ~Sprite() override;

    Graphics graphics;
    bool buttonMode = false;

    // Follows the pointer, keeping the offset it has now (or centred on it), held inside
    // `bounds` given in the parent's coordinates. Stopping works on or off the stage.
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();
    bool dragging() const;

    Rectangle contentBounds() const override { return graphics.bounds(); }
    bool hasContent() const override { return graphics.hasBounds(); }
    bool hitContent(Point local) const override { return graphics.hitFill(local); }

private:
    std::weak_ptr<Stage> _dragStage;  // the stage its drag began on
};

}  // namespace platform
