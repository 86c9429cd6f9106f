/*
 * Packs rectangles into a fixed page by rows. Each shelf keeps a sorted list of free spans and a
 * count of the rectangles on it; allocation cuts a span from the left, release puts it back and
 * joins it to its neighbours. The counts tell when a shelf is empty, which lets it accept shorter
 * rectangles and, at the bottom, be removed.
 */
#include "platform/render/ShelfPacker.h"

#include <algorithm>

namespace platform {

// First fit from the left: the span gives up its left part and is removed once used up, so no
// zero-width spans remain. On failure x and the shelf are left untouched.
bool ShelfPacker::take(Shelf& shelf, int w, int& x) {
    for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
        if (it->w < w) continue;
        x = it->x;
        it->x += w;
        it->w -= w;
        if (it->w == 0) shelf.free.erase(it);
        ++shelf.count;
        return true;
    }
    return false;
}

std::optional<IntRect> ShelfPacker::allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > _width || h > _height) return std::nullopt;
    // The shelf that wastes the least height, among those that take the width.
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves) {
        if (shelf.h < h) continue;
        // A shelf 40 high may waste 40 / 4 = 10, so it takes heights from 30 to 40. The division
        // is in integers: a shelf 3 high takes only an exact fit unless it is empty.
        const bool fitting = shelf.count == 0 || shelf.h - h <= shelf.h / kWasteDivisor;
        if (!fitting || (best && best->h <= shelf.h)) continue;
        const bool room =
            std::any_of(shelf.free.begin(), shelf.free.end(), [w](const Span& s) { return s.w >= w; });
        if (room) best = &shelf;
    }
    int x = 0;
    if (best && take(*best, w, x)) {
        ++_count;
        return IntRect{x, best->y, w, h};
    }
    if (_top + h > _height) return std::nullopt;
    _shelves.push_back(Shelf{_top, h, {{0, _width}}, 0});
    _top += h;
    // Cannot fail: the new shelf is one free span of the full page width, and w was checked
    // against that above.
    take(_shelves.back(), w, x);
    ++_count;
    return IntRect{x, _shelves.back().y, w, h};
}

// Finds the shelf by its y, which is unique because shelves are stacked with heights above zero.
// Each rectangle must come back exactly once, as both counts drop without a look at whether the
// room was taken.
void ShelfPacker::release(const IntRect& rect) {
    auto shelf =
        std::find_if(_shelves.begin(), _shelves.end(), [&](const Shelf& s) { return s.y == rect.y; });
    if (shelf == _shelves.end() || rect.w <= 0) return;
    auto& free = shelf->free;
    // Back in order of x, merged with the free spans it touches.
    auto next = std::find_if(free.begin(), free.end(), [&](const Span& s) { return s.x > rect.x; });
    next = free.insert(next, Span{rect.x, rect.w});
    // The right neighbour is joined first, since erasing it leaves `next` valid for the left one.
    // With free spans 0-10 and 30-100, giving back 10-30 leaves the single span 0-100.
    if (next + 1 != free.end() && next->x + next->w == (next + 1)->x) {
        next->w += (next + 1)->w;
        free.erase(next + 1);
    }
    if (next != free.begin() && (next - 1)->x + (next - 1)->w == next->x) {
        (next - 1)->w += next->w;
        free.erase(next);
    }
    --shelf->count;
    --_count;
    dropEmptyBottomShelves();
}

// Works upwards from the last shelf and stops at the first one in use. An empty shelf higher up
// keeps its place and height, because the shelves below it have fixed positions.
void ShelfPacker::dropEmptyBottomShelves() {
    while (!_shelves.empty() && _shelves.back().count == 0) {
        _top = _shelves.back().y;
        _shelves.pop_back();
    }
}

}  // namespace platform
