#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/PixelData.h"

namespace platform {

class DisplayObject;

// What a display tree showed when it was last drawn: every value the render pass reads of it
// (the nodes and their order, transforms, alpha, colour transforms, clips, masks, filters,
// pictures and their versions, shapes, text layouts, clip frames and button states), kept as a
// list of words. A frame whose tree reads the same would draw the same pixels, so it can be left
// out. Objects are also held weakly: one that went away and left its address to a newcomer reads
// as a change. Invisible parts are read only where they still count (masks, and inside filtered
// objects, whose glows take the bounds of hidden children too).
class DrawnState {
public:
    // Reads `root` as it stands now; true when it differs from what was kept (always the first
    // time), and then keeps it as drawn.
    bool takeChanges(const DisplayObject& root);
    // The next read is a change whatever it reads (the window lost its pixels).
    void forget() { _kept = false; }

private:
    void read(const DisplayObject& node, bool whole, bool root);
    void readPicture(const std::shared_ptr<const PixelData>& picture);
    void word(uint64_t w) { _now.push_back(w); }
    void number(double v);
    void pointer(const void* p) { word(reinterpret_cast<uintptr_t>(p)); }

    bool _kept = false;
    std::vector<uint64_t> _drawn, _now;
    std::vector<std::weak_ptr<const void>> _drawnLives, _nowLives;
};

}  // namespace platform
