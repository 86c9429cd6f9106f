/*
 * Serves a room's layout documents and picture names to other screens, found by class name.
 * Documents come from LayoutDocs, always the open class's; picture names are read straight from
 * the room table.
 */
#include "HO/RoomLayouts.h"

#include <set>

#include "HO/LayoutDocs.h"
#include "HO/RoomTable.h"
#include "HO/RoomTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<RoomLayouts> kRegistered(IRoomLayouts::kClassName);
}  // namespace

RoomLayouts::~RoomLayouts() = default;

std::string RoomLayouts::layout(int room, int number) const {
    return LayoutDocs::get(room, number, false);
}

// Names keep the order of first use, without repeats, over every layout. An "it" line with symbol
// lamp gives lamp and lamp_hud.
std::vector<std::string> RoomLayouts::pictures(int room) const {
    const auto table = RoomTable::parse(RoomTables::text(room));
    if (!table) return {};
    std::vector<std::string> names = {"deco_" + std::to_string(room) + "_0"};
    std::set<std::string> seen(names.begin(), names.end());
    auto add = [&](const std::string& name) {
        if (seen.insert(name).second) names.push_back(name);
    };
    for (const auto& layout : table->layouts) {
        for (const auto& line : layout.lines) {
            if (line.type == "label") continue;
            add(line.symbol);
            if (line.type == "it") add(line.symbol + "_hud");
        }
    }
    return names;
}
