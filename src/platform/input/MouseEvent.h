#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/events/Event.h"

namespace platform {

// A pointer event. Touches arrive as these too (one pointer). Pointer events bubble.
class MouseEvent : public Event {
public:
    static inline const std::string kMouseDown = "mouseDown";
    static inline const std::string kMouseUp = "mouseUp";
    static inline const std::string kClick = "click";
    static inline const std::string kDoubleClick = "doubleClick";
    static inline const std::string kMouseMove = "mouseMove";
    static inline const std::string kMouseOver = "mouseOver";
    static inline const std::string kMouseOut = "mouseOut";
    static inline const std::string kRollOver = "rollOver";  // do not bubble
    static inline const std::string kRollOut = "rollOut";

    MouseEvent(std::string type, Point stagePoint, bool bubbles = true)
        : Event(std::move(type), {}, bubbles), stageX(stagePoint.x), stageY(stagePoint.y) {}

    double stageX;
    double stageY;
    bool buttonDown = false;
    // For over and out: the object the pointer came from or went to.
    DisplayObject* relatedObject = nullptr;

    DisplayObject* targetObject() const { return dynamic_cast<DisplayObject*>(target); }
    DisplayObject* currentObject() const { return dynamic_cast<DisplayObject*>(currentTarget); }
    // The pointer in the target's coordinates.
    Point local() const {
        auto* t = targetObject();
        return t ? t->globalToLocal({stageX, stageY}) : Point{stageX, stageY};
    }
    double localX() const { return local().x; }
    double localY() const { return local().y; }
};

}  // namespace platform
