#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Geometry.h"

namespace platform {

class Clock;
class DisplayObject;
class InteractiveObject;
class Stage;

// Turns one pointer's presses, moves and releases at stage coordinates into display-tree
// events: mouseDown, mouseUp, click (press and release on the same target), doubleClick (which
// replaces the second click only on targets that accept it), mouseMove, over/out and roll
// over/out; it also moves a dragged sprite. Real input and tests go through the same path.
class PointerInput {
public:
    static constexpr int64_t kDoubleClickMs = 400;
    static constexpr double kDoubleClickDistance = 12;

    PointerInput(Stage& stage, Clock& clock);

    void press(Point stagePoint);
    void move(Point stagePoint);
    void release(Point stagePoint);
    // A move that left the window: the pointer is over nothing.
    void leave();

    bool isDown() const { return _down; }
    InteractiveObject* hoverTarget() const;

private:
    void updateHover(Point stagePoint, InteractiveObject* target);

    Stage& _stage;
    Clock& _clock;
    bool _down = false;
    std::weak_ptr<DisplayObject> _pressTarget;
    std::weak_ptr<DisplayObject> _hover;
    // The last click, for pairing a double click.
    std::weak_ptr<DisplayObject> _lastClickTarget;
    int64_t _lastClickTime = -1;
    Point _lastClickPoint;
};

}  // namespace platform
