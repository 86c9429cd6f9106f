/*
 * Registers the class by name and fills _xmlA with the layout of level 4.
 */
#include "Games/Memory_4.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_4> kRegistered("Games.Memory_4");
}  // namespace

Memory_4::~Memory_4() = default;

void Memory_4::prepareXml() {
    _xmlA = MemoryLevelTables::layout(4);
}
