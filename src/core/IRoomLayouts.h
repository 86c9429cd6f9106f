#pragma once
#include <string>
#include <vector>

// The layout documents of the hidden-object rooms, for the screens that borrow a room (the
// find-the-differences levels). The room catalogue registers its provider under kClassName; a
// borrower makes it by that name, so neither includes the other.
class IRoomLayouts {
public:
    static constexpr const char* kClassName = "HO.RoomLayouts";

    virtual ~IRoomLayouts() = default;
    // Layout `number` of room `room` as the room's open class builds it; empty when there is none.
    virtual std::string layout(int room, int number) const = 0;
    // The library pictures a play of the room may show (its background and every picture its
    // layouts place, with their panel pictures), for reading them ahead; empty for no such room.
    virtual std::vector<std::string> pictures(int room) const = 0;
};
