/*
 * Turns each press, move or release into events in a fixed order. The point goes to the stage, the
 * target under it is found, and the hover moves there with its out and over events; then the
 * button states are set and the call's own event is sent. A press remembers its target so that the
 * release can tell a click, and a click is remembered so that the next one can pair with it.
 * Members keep only weak pointers, while the running call holds its objects.
 */
#include "platform/input/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/HitTest.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {
// Handlers the pointer calls may remove and free what it works with (a panel that closes on
// roll-out, the object about to be pressed): it holds every object it names while they run. An
// object outside any shared pointer is only pointed at.
template <class T>
std::shared_ptr<T> hold(T* object) {
    if (!object) return nullptr;
    // Shares the owner's count but points at the object as T, so no cast is needed.
    if (auto owner = object->weak_from_this().lock()) return std::shared_ptr<T>(owner, object);
    return std::shared_ptr<T>(std::shared_ptr<T>{}, object);
}

void send(DisplayObject* target, const std::string& type, Point p, bool down, bool bubbles = true,
          DisplayObject* related = nullptr) {
    if (!target) return;
    MouseEvent event(type, p, bubbles);
    event.buttonDown = down;
    event.relatedObject = related;
    target->post(event);
}

using Chain = std::vector<std::shared_ptr<DisplayObject>>;

// The object comes first, then its parents up to the root. Null gives an empty chain, so a pointer
// that comes from nothing rolls over the whole new chain.
Chain chainOf(DisplayObject* object) {
    Chain chain;
    for (DisplayObject* node = object; node; node = node->parent()) chain.push_back(hold(node));
    return chain;
}

bool inChain(const Chain& chain, const DisplayObject* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [object](const auto& node) { return node.get() == object; });
}
}  // namespace

PointerInput::PointerInput(Stage& stage, Clock& clock) : _stage(stage), _clock(clock) {}

InteractiveObject* PointerInput::hoverTarget() const {
    return dynamic_cast<InteractiveObject*>(_hover.lock().get());
}

std::shared_ptr<InteractiveObject> PointerInput::arrive(Point p, Kind kind) {
    _kind = kind;
    _stage.setPointer(p);
    // Found before the hover handlers run, and it stays the target of the calling method even if
    // they change the tree.
    auto target = hold(hittest::targetAt(_stage, p));
    updateHover(p, target);
    return target;
}

void PointerInput::press(Point p, Kind kind) {
    const auto target = arrive(p, kind);
    // Set after arrive, so the over and out events of the arrival still report the button as up.
    _down = true;
    _pressTarget = target;
    showButtonState();
    send(target.get(), MouseEvent::kMouseDown, p, true);
}

void PointerInput::move(Point p, Kind kind) {
    const auto target = arrive(p, kind);
    showButtonState();
    send(target.get(), MouseEvent::kMouseMove, p, _down);
}

void PointerInput::release(Point p, Kind kind) {
    const auto target = arrive(p, kind);
    const bool wasDown = _down;
    // Cleared before the button state is set, so a mouse released over a button shows it as over,
    // not down.
    _down = false;
    auto pressed = _pressTarget.lock();
    _pressTarget.reset();
    showButtonState();
    send(target.get(), MouseEvent::kMouseUp, p, false);
    // A release without a press, over nothing, or on another object than the press makes no click
    // and leaves the remembered one as it was.
    if (!wasDown || !target || pressed != target) return;

    const int64_t now = _clock.now();
    auto last = _lastClickTarget.lock();
    // Clicks at 1000 ms on (10, 10) and at 1300 ms on (16, 18) pair: 300 ms is within 400, and the
    // distance of 10 is within 12.
    const bool pairs = target->doubleClickEnabled && last == target && _lastClickTime >= 0 &&
                       now - _lastClickTime <= kDoubleClickMs &&
                       std::hypot(p.x - _lastClickPoint.x, p.y - _lastClickPoint.y) <= kDoubleClickDistance;
    if (pairs) {
        // Forgotten, so a third quick click is a plain click and not a second double click.
        _lastClickTarget.reset();
        _lastClickTime = -1;
        send(target.get(), MouseEvent::kDoubleClick, p, false);
        return;
    }
    _lastClickTarget = target;
    _lastClickTime = now;
    _lastClickPoint = p;
    send(target.get(), MouseEvent::kClick, p, false);
}

// The press is left as it is: a pointer that comes back and is released on the pressed object
// still clicks.
void PointerInput::leave() {
    updateHover(_stage.pointer(), nullptr);
    showButtonState();
}

void PointerInput::updateHover(Point p, const std::shared_ptr<InteractiveObject>& target) {
    const auto old = _hover.lock();
    if (old == target) return;
    // Changed before the events go out, so a handler that asks for the hover target gets the new
    // one.
    _hover = target;
    const Chain oldChain = chainOf(old.get());
    const Chain newChain = chainOf(target.get());
    if (old) {
        send(old.get(), MouseEvent::kMouseOut, p, _down, true, target.get());
        for (const auto& node : oldChain) {
            // Moving between two children of one parent rolls out of the first child only, as the
            // parent is in both chains.
            if (!inChain(newChain, node.get()))
                send(node.get(), MouseEvent::kRollOut, p, _down, false, target.get());
        }
    }
    if (target) {
        send(target.get(), MouseEvent::kMouseOver, p, _down, true, old.get());
        // Rolls over from the outermost object inwards, the reverse of the way out.
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
            if (!inChain(oldChain, it->get()))
                send(it->get(), MouseEvent::kRollOver, p, _down, false, old.get());
        }
    }
}

// Only the object under the pointer can show more than its up state: down while the press that
// began on it goes on, over while a mouse rests on it.
void PointerInput::showButtonState() {
    const auto hovered = std::dynamic_pointer_cast<SimpleButton>(_hover.lock());
    if (auto shown = _shownButton.lock(); shown && shown != hovered) shown->setState(SimpleButton::State::Up);
    _shownButton = hovered;
    if (!hovered) return;
    using State = SimpleButton::State;
    State state = State::Up;
    // While the button is held, only the object the press began on shows down; another button
    // dragged onto stays up. With the button up, a touch leaves it up too.
    if (hovered->enabled && _down) state = _pressTarget.lock() == hovered ? State::Down : State::Up;
    else if (hovered->enabled && _kind == Kind::Mouse) state = State::Over;
    hovered->setState(state);
}

}  // namespace platform
