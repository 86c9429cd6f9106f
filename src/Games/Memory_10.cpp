/*
 * Registers the class by name and fills _xmlA with the layout of level 10.
 */
#include "Games/Memory_10.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_10> kRegistered("Games.Memory_10");
}  // namespace

Memory_10::~Memory_10() = default;

void Memory_10::prepareXml() {
    _xmlA = MemoryLevelTables::layout(10);
}
