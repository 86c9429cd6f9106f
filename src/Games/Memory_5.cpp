/*
 * Registers the class by name and fills _xmlA with the layout of level 5.
 */
#include "Games/Memory_5.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_5> kRegistered("Games.Memory_5");
}  // namespace

Memory_5::~Memory_5() = default;

void Memory_5::prepareXml() {
    _xmlA = MemoryLevelTables::layout(5);
}
