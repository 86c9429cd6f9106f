#pragma once
#include <memory>

#include "platform/display/InteractiveObject.h"

namespace platform {

// A button symbol with up, over and down states and a hit state. It is always the target of
// taps on its hit state; the state pictures are not part of the tree. The pointer sets the state:
// down while a press that began on it is over it, over while a mouse rests on it, else up.
class SimpleButton : public InteractiveObject {
public:
    enum class State { Up, Over, Down };

    SimpleButton(std::shared_ptr<DisplayObject> up = nullptr, std::shared_ptr<DisplayObject> over = nullptr,
                 std::shared_ptr<DisplayObject> down = nullptr, std::shared_ptr<DisplayObject> hit = nullptr);

    std::shared_ptr<DisplayObject> upState, overState, downState, hitTestState;
    bool enabled = true;

    State state() const { return _state; }
    void setState(State state) { _state = state; }
    // The picture shown now (falls back to the up state).
    DisplayObject* currentStateObject() const;

    Rectangle contentBounds() const override;
    bool hasContent() const override;
    bool hitContent(Point local) const override;

private:
    State _state = State::Up;
};

}  // namespace platform
