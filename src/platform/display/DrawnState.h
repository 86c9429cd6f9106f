#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/PixelData.h"

namespace platform {

class DisplayObject;

// What changed between the last two frames drawn, object by object, so that a frame can be drawn
// again only where it changed. An object is each visible one, except that an object with filters
// or a mask, or a button, stands for all it draws (its children, its mask, its shown state).
// An object's state includes what it takes from its ancestors (transforms, alpha, colour, cuts).
struct DrawnChanges {
    bool any = false;    // something that can change a pixel changed
    bool whole = false;  // the whole frame (nothing was drawn yet, or the pixels were lost)
    // Objects in the tree now whose pixels may differ: changed, come in, or moved in the order.
    std::vector<const DisplayObject*> now;
    // Objects as last drawn whose pixels may differ: changed, gone or moved. Identities only: a
    // gone one may be freed.
    std::vector<const void*> before;
};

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
    // What the last takeChanges() found.
    const DrawnChanges& changes() const { return _changes; }
    // The next read is a change whatever it reads (the window lost its pixels).
    void forget() { _kept = false; }

    // Whether the render pass draws `node` as one object with all beneath it (see DrawnChanges).
    static bool drawnAsOne(const DisplayObject& node);

private:
    // One object of DrawnChanges: where its words and lives lie in the lists read, and the
    // entry of the nearest ancestor, whose state it takes.
    struct Entry {
        const DisplayObject* node = nullptr;
        int32_t parent = -1;
        uint32_t firstWord = 0, words = 0;
        uint32_t firstLife = 0, lives = 0;
    };
    // `parent`: the entry of the nearest ancestor; `inOne`: beneath an object drawn as one.
    void read(const DisplayObject& node, bool whole, bool root, int32_t parent, bool inOne);
    void findChanges();
    void readPicture(const std::shared_ptr<const PixelData>& picture);
    void word(uint64_t w) { _now.push_back(w); }
    void number(double v);
    void pointer(const void* p) { word(reinterpret_cast<uintptr_t>(p)); }

    bool _kept = false;
    std::vector<uint64_t> _drawn, _now;
    std::vector<std::weak_ptr<const void>> _drawnLives, _nowLives;
    std::vector<Entry> _drawnEntries, _nowEntries;
    std::vector<bool> _met, _changed;  // findChanges()'s, kept for their room
    DrawnChanges _changes;
};

}  // namespace platform
