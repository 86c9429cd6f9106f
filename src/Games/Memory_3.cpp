/*
 * Registers the class by name and fills _xmlA with the layout of level 3.
 */
#include "Games/Memory_3.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_3> kRegistered("Games.Memory_3");
}  // namespace

Memory_3::~Memory_3() = default;

void Memory_3::prepareXml() {
    _xmlA = MemoryLevelTables::layout(3);
}
