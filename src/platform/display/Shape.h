#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// A vector drawing; not interactive, so a hit on it goes to its nearest interactive ancestor.
class Shape : public DisplayObject {
public:
    Shape() { setKind(NodeKind::Shape); }

    Graphics graphics;

    Rectangle contentBounds() const override { return graphics.bounds(); }
    bool hasContent() const override { return graphics.hasBounds(); }
    bool hitContent(Point local) const override { return graphics.hitFill(local); }
};

}  // namespace platform
