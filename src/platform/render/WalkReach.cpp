#include "platform/render/WalkReach.h"

namespace platform {

void WalkReach::Reach::add(const Reach& o) {
    everywhere = everywhere || o.everywhere;
    if (!o.drew) return;
    if (drew) {
        box.add(o.box);
    } else {
        box = o.box;
        drew = true;
    }
}

void WalkReach::record() {
    _recording = true;
    _stack.clear();
    _reaches.clear();
}

void WalkReach::enter(const DisplayObject& node) {
    if (_recording) _stack.push_back({&node, {}});
}

void WalkReach::leave() {
    if (!_recording || _stack.empty()) return;
    Entered done = _stack.back();
    _stack.pop_back();
    // An object met twice in a walk (a button's state shown in two places) keeps both.
    _reaches[done.node].add(done.reach);
    if (!_stack.empty()) _stack.back().reach.add(done.reach);
}

void WalkReach::drew(const Box& box) {
    if (_recording && !_stack.empty()) _stack.back().reach.add({box, true, false});
}

void WalkReach::reachesEverywhere() {
    if (_recording && !_stack.empty()) _stack.back().reach.everywhere = true;
}

bool WalkReach::skips(const DisplayObject& node, const IntRect& part) const {
    if (_recording) return false;
    const auto it = _reaches.find(&node);
    if (it == _reaches.end() || it->second.everywhere) return false;
    if (!it->second.drew) return true;
    const Box p{float(part.x), float(part.y), float(part.x + part.w), float(part.y + part.h)};
    return !it->second.box.meets(p);
}

}  // namespace platform
