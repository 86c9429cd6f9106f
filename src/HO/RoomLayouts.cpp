#include "HO/RoomLayouts.h"

#include "HO/LayoutDocs.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<RoomLayouts> kRegistered(IRoomLayouts::kClassName);
}  // namespace

RoomLayouts::~RoomLayouts() = default;

std::string RoomLayouts::layout(int room, int number) const {
    return LayoutDocs::get(room, number, false);
}
