#pragma once
#include <string>

#include "core/IRoomLayouts.h"
#include "platform/core/Object.h"

// The rooms' layout documents, made by name for the screens that borrow a room.
class RoomLayouts final : public platform::Object, public IRoomLayouts {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~RoomLayouts() override;
    std::string layout(int room, int number) const override;
    std::vector<std::string> pictures(int room) const override;
};
