/*
 * Registers the class by name and fills _xmlA with the layout of level 9.
 */
#include "Games/Memory_9.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_9> kRegistered("Games.Memory_9");
}  // namespace

Memory_9::~Memory_9() = default;

void Memory_9::prepareXml() {
    _xmlA = MemoryLevelTables::layout(9);
}
