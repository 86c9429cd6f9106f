/*
 * Registers the class by name and fills _xmlA with the layout of level 6.
 */
#include "Games/Memory_6.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_6> kRegistered("Games.Memory_6");
}  // namespace

Memory_6::~Memory_6() = default;

void Memory_6::prepareXml() {
    _xmlA = MemoryLevelTables::layout(6);
}
