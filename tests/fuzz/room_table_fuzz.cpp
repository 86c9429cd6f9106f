// The rooms' tables and the layout documents made of them: any table reads or is refused with a
// line and a reason, and every document made of one that reads builds into a room.
#include "HO/LayoutDocs.h"
#include "HO/RoomTable.h"
#include "fuzz/FuzzRoom.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    std::string error;
    const auto table = RoomTable::parse(fuzz_support::textOf(data, size), &error);
    if (!table) {
        if (error.empty()) fuzz_support::fault("a table was refused with no reason");
        return 0;
    }
    static fuzz_support::RoomWorld world;
    for (int layout : {1, 2, LayoutDocs::FRENZY}) {
        for (bool spyglass : {false, true}) {
            const std::string document = LayoutDocs::ofTable(*table, table->room, layout, spyglass);
            if (!document.empty()) world.play(document, layout == LayoutDocs::FRENZY ? HoType::FRENZY : 0, 1);
        }
    }
    return 0;
}
