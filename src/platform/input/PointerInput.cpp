#include "platform/input/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/HitTest.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {
std::weak_ptr<DisplayObject> weakOf(DisplayObject* object) {
    if (!object) return {};
    return std::static_pointer_cast<DisplayObject>(object->weak_from_this().lock());
}

void send(DisplayObject* target, const std::string& type, Point p, bool down, bool bubbles = true,
          DisplayObject* related = nullptr) {
    if (!target) return;
    MouseEvent event(type, p, bubbles);
    event.buttonDown = down;
    event.relatedObject = related;
    target->post(event);
}

std::vector<DisplayObject*> chainOf(DisplayObject* object) {
    std::vector<DisplayObject*> chain;
    for (DisplayObject* node = object; node; node = node->parent()) chain.push_back(node);
    return chain;
}
}  // namespace

PointerInput::PointerInput(Stage& stage, Clock& clock) : _stage(stage), _clock(clock) {}

InteractiveObject* PointerInput::hoverTarget() const {
    return dynamic_cast<InteractiveObject*>(_hover.lock().get());
}

void PointerInput::press(Point p) {
    _stage.setPointer(p);
    InteractiveObject* target = hittest::targetAt(_stage, p);
    updateHover(p, target);
    _down = true;
    _pressTarget = weakOf(target);
    auto keep = _pressTarget.lock();
    send(target, MouseEvent::kMouseDown, p, true);
}

void PointerInput::move(Point p) {
    _stage.setPointer(p);
    InteractiveObject* target = hittest::targetAt(_stage, p);
    auto keep = weakOf(target).lock();
    updateHover(p, target);
    send(target, MouseEvent::kMouseMove, p, _down);
}

void PointerInput::release(Point p) {
    _stage.setPointer(p);
    InteractiveObject* target = hittest::targetAt(_stage, p);
    auto keep = weakOf(target).lock();
    updateHover(p, target);
    const bool wasDown = _down;
    _down = false;
    auto pressed = _pressTarget.lock();
    _pressTarget.reset();
    send(target, MouseEvent::kMouseUp, p, false);
    if (!wasDown || !target || pressed.get() != target) return;

    const int64_t now = _clock.now();
    auto last = _lastClickTarget.lock();
    const bool pairs = target->doubleClickEnabled && last.get() == target && _lastClickTime >= 0 &&
                       now - _lastClickTime <= kDoubleClickMs &&
                       std::hypot(p.x - _lastClickPoint.x, p.y - _lastClickPoint.y) <= kDoubleClickDistance;
    if (pairs) {
        _lastClickTarget.reset();
        _lastClickTime = -1;
        send(target, MouseEvent::kDoubleClick, p, false);
        return;
    }
    _lastClickTarget = weakOf(target);
    _lastClickTime = now;
    _lastClickPoint = p;
    send(target, MouseEvent::kClick, p, false);
}

void PointerInput::leave() { updateHover(_stage.pointer(), nullptr); }

void PointerInput::updateHover(Point p, InteractiveObject* target) {
    auto old = _hover.lock();
    if (old.get() == target) return;
    _hover = weakOf(target);
    const auto oldChain = chainOf(old.get());
    const auto newChain = chainOf(target);
    auto inChain = [](const std::vector<DisplayObject*>& chain, DisplayObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    if (old) {
        send(old.get(), MouseEvent::kMouseOut, p, _down, true, target);
        for (DisplayObject* node : oldChain) {
            if (!inChain(newChain, node)) send(node, MouseEvent::kRollOut, p, _down, false, target);
        }
    }
    if (target) {
        auto keep = weakOf(target).lock();
        send(target, MouseEvent::kMouseOver, p, _down, true, old.get());
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
            if (!inChain(oldChain, *it)) send(*it, MouseEvent::kRollOver, p, _down, false, old.get());
        }
    }
}

}  // namespace platform
