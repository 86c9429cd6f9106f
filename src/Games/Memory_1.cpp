/*
 * Registers the class by name and fills _xmlA with the layout of level 1.
 */
#include "Games/Memory_1.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_1> kRegistered("Games.Memory_1");
}  // namespace

Memory_1::~Memory_1() = default;

void Memory_1::prepareXml() {
    _xmlA = MemoryLevelTables::layout(1);
}
