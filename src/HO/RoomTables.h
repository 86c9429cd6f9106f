#pragma once
#include <string_view>
#include <vector>

// The room tables of data/ (room_N.txt), built into the game as they are written; the build
// generates the definitions from the files.
class RoomTables {
public:
    // Room `room`'s table, empty when it has none.
    static std::string_view text(int room);
    // The rooms that have a table, in increasing order.
    static std::vector<int> rooms();
};
