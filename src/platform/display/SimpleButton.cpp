/*
 * Picks a button's picture by its state and answers for bounds, content and hits from it, save
 * that hits go to the hit picture when there is one.
 */
#include "platform/display/SimpleButton.h"

#include "platform/display/HitTest.h"

namespace platform {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                           std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit)
    : upState(std::move(up)), overState(std::move(over)), downState(std::move(down)), hitTestState(std::move(hit)) {
    setKind(NodeKind::Button);
}

DisplayObject* SimpleButton::currentStateObject() const {
    DisplayObject* shown = nullptr;
    switch (_state) {
        case State::Up:
            shown = upState.get();
            break;
        case State::Over:
            shown = overState.get();
            break;
        case State::Down:
            shown = downState.get();
            break;
    }
    // Null only when the up picture is missing too, so callers test for it.
    return shown ? shown : upState.get();
}

Rectangle SimpleButton::contentBounds() const {
    const DisplayObject* shown = currentStateObject();
    if (!shown) return {};
    return shown->getBounds(nullptr);  // a state outside the tree: its own matrix is its placement
}

bool SimpleButton::hasContent() const { return currentStateObject() != nullptr; }

bool SimpleButton::hitContent(Point local) const {
    const DisplayObject* area = hitTestState ? hitTestState.get() : currentStateObject();
    // The area is outside the tree, so its stage coordinates are the button's own and `local` is
    // passed as it is.
    return area && hittest::geometryAt(*area, local);
}

}  // namespace platform
