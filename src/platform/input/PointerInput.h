#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Geometry.h"

namespace platform {

class Clock;
class DisplayObject;
class InteractiveObject;
class SimpleButton;
class Stage;

// Turns one pointer's presses, moves and releases at stage coordinates into display-tree
// events: mouseDown, mouseUp, click (press and release on the same target), doubleClick (which
// replaces the second click only on targets that accept it), mouseMove, over/out and roll
// over/out; it also moves a dragged sprite and sets the states button symbols show. It holds the
// objects it names (targets, hover chains) while their handlers run. Real input and tests go
// through the same path.
class PointerInput {
public:
    static constexpr int64_t kDoubleClickMs = 400;
    static constexpr double kDoubleClickDistance = 12;

    // Touches have no hover: a button shows its over state to a mouse only.
    enum class Kind { Mouse, Touch };

    PointerInput(Stage& stage, Clock& clock);

    void press(Point stagePoint, Kind kind = Kind::Mouse);
    void move(Point stagePoint, Kind kind = Kind::Mouse);
    void release(Point stagePoint, Kind kind = Kind::Mouse);
    // A move that left the window: the pointer is over nothing.
    void leave();

    bool isDown() const { return _down; }
    InteractiveObject* hoverTarget() const;

private:
    // The pointer is at a point: its target (held), with the hover moved onto it.
    std::shared_ptr<InteractiveObject> arrive(Point stagePoint, Kind kind);
    void updateHover(Point stagePoint, const std::shared_ptr<InteractiveObject>& target);
    // Button symbols show up, over or down by what the pointer does with them.
    void showButtonState();

    Stage& _stage;
    Clock& _clock;
    bool _down = false;
    Kind _kind = Kind::Mouse;
    std::weak_ptr<InteractiveObject> _pressTarget;
    std::weak_ptr<InteractiveObject> _hover;
    std::weak_ptr<SimpleButton> _shownButton;  // the one button that may show more than up
    // The last click, for pairing a double click.
    std::weak_ptr<InteractiveObject> _lastClickTarget;
    int64_t _lastClickTime = -1;
    Point _lastClickPoint;
};

}  // namespace platform
