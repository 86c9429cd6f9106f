#pragma once
#include <optional>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace platform {

// Places rectangles on a page of fixed size, in shelves: rows as tall as the first rectangle
// that opened them, filled left to right. Freed room on a shelf is reused by rectangles that
// nearly fit its height; an emptied shelf takes any rectangle it can hold, and empty shelves at
// the bottom give their height back to the page.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : _width(width), _height(height) {}

    // Where a w x h rectangle goes; nothing when the page has no room for it.
    std::optional<IntRect> allocate(int w, int h);
    // Gives back a rectangle allocate() returned.
    void release(const IntRect& rect);

    bool empty() const { return _count == 0; }
    int count() const { return _count; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    struct Span {
        int x = 0, w = 0;
    };
    struct Shelf {
        int y = 0, h = 0;
        std::vector<Span> free;  // by x, never touching
        int count = 0;
    };
    // Shelves waste at most this share of their height on a shorter rectangle.
    static constexpr int kWasteDivisor = 4;

    static bool take(Shelf& shelf, int w, int& x);
    void dropEmptyBottomShelves();

    int _width, _height;
    std::vector<Shelf> _shelves;  // by y
    int _top = 0;                 // where the next shelf opens
    int _count = 0;
};

}  // namespace platform
