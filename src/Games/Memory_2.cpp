/*
 * Registers the class by name and fills _xmlA with the layout of level 2.
 */
#include "Games/Memory_2.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_2> kRegistered("Games.Memory_2");
}  // namespace

Memory_2::~Memory_2() = default;

void Memory_2::prepareXml() {
    _xmlA = MemoryLevelTables::layout(2);
}
