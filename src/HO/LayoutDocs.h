#pragma once
#include <string>
#include <string_view>

struct RoomTable;

// The layout documents of the hidden-object rooms, made from the room tables (RoomTables): a
// `data` root of `asset` elements in the builder's format, attributes in a fixed order. A room's
// open and spyglass classes and its layouts share one table: a frenzy layout shows the items of
// the layout it names as pictures under its copies, and lines marked for the spyglass appear in
// the spyglass documents only.
class LayoutDocs {
public:
    static constexpr int FRENZY = 3;

    // Layout 1, 2 or FRENZY of room `room`, as the spyglass class or the open class holds it.
    // Empty, with a log line, when the room has no such layout or its table does not read.
    static std::string get(int room, int layout, bool spyglass);
    // The same document of a table already read (room `room`'s, for the names it makes).
    static std::string ofTable(const RoomTable& table, int room, int layout, bool spyglass);
    // Whether room `room`'s table holds layout 1, 2 or FRENZY.
    static bool has(int room, int layout);

    // An item's label when its table gives none: the symbol's words before "_item_", underscores
    // read as blanks ("top_hat_item_1" is "top hat").
    static std::string defaultLabel(std::string_view symbol);
};
