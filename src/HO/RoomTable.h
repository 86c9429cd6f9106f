#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One hidden-object room as its table writes it (format: data/README.md): the background offset
// and the asset lines of each layout in document order, the frenzy layout last. Spots stay as
// written; LayoutDocs resolves the ones that stand on another spot.
struct RoomTable {
    struct Spot {
        bool refers = false;  // "=": stands on the spot of `symbol`, moved by (x, y)
        std::string symbol;   // with `refers`: the symbol whose spot it is (the line's own if empty)
        int x = 0, y = 0;     // the position, or with `refers` the offset
        bool placed = true;   // false while a coordinate is still "?" for the placement tool
    };
    struct Line {
        std::string type;  // "it", "bd", "gem"; in a frenzy layout also "label"
        std::string symbol;
        std::string label;  // as written, empty when the line gives none
        Spot spot;
        bool spyglassOnly = false;
    };
    struct Layout {
        bool frenzy = false;
        int number = 0;  // a normal layout's number; a frenzy layout's: the layout whose items it shows
        int bgX = 0, bgY = 0;
        std::vector<Line> lines;
    };

    int room = 0;
    std::vector<Layout> layouts;

    // nullopt for a table that does not read, with its line number and the reason in `error`.
    static std::optional<RoomTable> parse(std::string_view text, std::string* error = nullptr);
};
