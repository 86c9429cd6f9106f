#pragma once
#include <unordered_map>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/DrawBatcher.h"

namespace platform {

// Where each object and all it holds drew on the frame in the first walk of a frame, so that the
// frame's further walks, each over another of its changed parts, skip whatever lies elsewhere
// (a few snowflakes drifting over a map walk its whole tree once, not once per flake). An object
// whose draws depend on the part being drawn (cut by a clip or mask, with filters, or a picture
// held only in part) counts as reaching everywhere, and so do all that hold it.
class WalkReach {
public:
    using Box = DrawBatcher::Box;

    // The first walk of a frame: what is entered and drawn is recorded afresh.
    void record();
    // A further walk of the same frame, over the same tree: skips() answers from the record.
    void reuse() { _recording = false; }

    // While recording: `node` is entered, its draws (and its children's) go to it until leave().
    void enter(const DisplayObject& node);
    void leave();
    // A draw on the frame by the object entered last.
    void drew(const Box& box);
    // The object entered last draws otherwise over another part.
    void reachesEverywhere();

    // In a further walk: nothing of `node` can show within `part`.
    bool skips(const DisplayObject& node, const IntRect& part) const;

    bool recording() const { return _recording; }

private:
    struct Reach {
        Box box;
        bool drew = false;
        bool everywhere = false;
        void add(const Reach& o);
    };
    struct Entered {
        const DisplayObject* node;
        Reach reach;
    };

    bool _recording = false;
    std::vector<Entered> _stack;
    std::unordered_map<const DisplayObject*, Reach> _reaches;
};

}  // namespace platform
