#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/DrawBatcher.h"

namespace platform {

// Where each object and all it holds drew on the frame in the first walk of a frame drawn in
// several parts, so that the frame's further walks, each over another part, skip whatever lies
// elsewhere (a few snowflakes drifting over a map walk its whole tree once, not once per flake).
// The walks of one frame meet the objects in the same order, so the record is a list in that
// order; a further walk that goes otherwise (a scissor that hid a group from the first part)
// stops skipping for the rest of that walk. An object whose draws depend on the part being drawn (cut by a clip or mask,
// with filters, a picture held only in part, or anything drawn in the bands around a mask's
// opening, which are cut to the part) counts as reaching everywhere, and so do all that hold it.
class WalkReach {
public:
    using Box = DrawBatcher::Box;

    // The first walk of a frame that is walked again: recorded afresh.
    void record();
    // A further walk of the frame just recorded, over the same tree.
    void reuse();
    // A walk neither recorded nor reused: the record no longer holds.
    void stop();

    // The walk meets `node`, drawn onto the frame within `part` (nullptr: all of it). False: a
    // further walk skips it and all it holds. When true, leave() follows once it is drawn.
    bool enter(const DisplayObject& node, const IntRect* part);
    void leave();
    // A draw on the frame by the object entered last.
    void drew(const Box& box);
    // The object entered last draws otherwise over another part.
    void reachesEverywhere();

private:
    enum class Mode { Off, Recording, Reusing };
    struct Visit {
        const DisplayObject* node = nullptr;
        Box box;
        bool drew = false;
        bool everywhere = false;
        uint32_t size = 1;  // visits in its part of the walk, its own included
    };

    Mode _mode = Mode::Off;
    std::vector<Visit> _visits;
    std::vector<uint32_t> _open;  // recording: visits entered and not yet left
    std::size_t _next = 0;        // reusing: the visit the walk meets next
    bool _lost = false;           // reusing: this walk went otherwise than the record
};

}  // namespace platform
