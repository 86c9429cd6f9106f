/*
 * Records in one walk of the display tree where each object and what it holds drew, then lets
 * later walks jump over whatever lies outside their part. While recording, enter() opens a visit,
 * drew() and reachesEverywhere() mark the innermost open one, and leave() closes it and folds its
 * result into its holder. While reusing, enter() moves _next through that list in step with the
 * walk.
 */
#include "platform/render/WalkReach.h"

namespace platform {

void WalkReach::record() {
    _mode = Mode::Recording;
    _visits.clear();
    _open.clear();
}

void WalkReach::reuse() {
    // Only a whole record (every object left again) tells where each reaches.
    _mode = _mode != Mode::Off && _open.empty() ? Mode::Reusing : Mode::Off;
    _next = 0;
    _lost = false;
}

void WalkReach::stop() {
    _mode = Mode::Off;
}

bool WalkReach::enter(const DisplayObject& node, const IntRect* part) {
    if (_mode == Mode::Recording) {
        _open.push_back(uint32_t(_visits.size()));
        _visits.push_back({&node, {}, false, false, 1});
        return true;
    }
    if (_mode != Mode::Reusing || _lost || !part) return true;
    if (_next >= _visits.size() || _visits[_next].node != &node) {
        // Not the walk recorded: everything is drawn from here on in this walk.
        _lost = true;
        return true;
    }
    const Visit& v = _visits[_next];
    const Box p{float(part->x), float(part->y), float(part->x + part->w), float(part->y + part->h)};
    if (!v.everywhere && (!v.drew || !v.box.meets(p))) {
        // If A holds B and C, their sizes are 3, 1 and 1: skipping A moves _next from 0 to 3, past
        // both.
        _next += v.size;
        return false;
    }
    ++_next;
    return true;
}

void WalkReach::leave() {
    if (_mode != Mode::Recording || _open.empty()) return;
    const uint32_t done = _open.back();
    _open.pop_back();
    Visit& v = _visits[done];
    v.size = uint32_t(_visits.size() - done);
    if (_open.empty()) return;
    Visit& holder = _visits[_open.back()];
    // Passed up before the test of drew, since an object can reach everywhere without having a
    // box.
    holder.everywhere = holder.everywhere || v.everywhere;
    if (!v.drew) return;
    if (holder.drew) {
        holder.box.add(v.box);
    } else {
        holder.box = v.box;
        holder.drew = true;
    }
}

void WalkReach::drew(const Box& box) {
    if (_mode != Mode::Recording || _open.empty()) return;
    Visit& v = _visits[_open.back()];
    if (v.drew) {
        v.box.add(box);
    } else {
        v.box = box;
        v.drew = true;
    }
}

void WalkReach::reachesEverywhere() {
    if (_mode == Mode::Recording && !_open.empty()) _visits[_open.back()].everywhere = true;
}

}  // namespace platform
