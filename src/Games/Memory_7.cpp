/*
 * Registers the class by name and fills _xmlA with the layout of level 7.
 */
#include "Games/Memory_7.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_7> kRegistered("Games.Memory_7");
}  // namespace

Memory_7::~Memory_7() = default;

void Memory_7::prepareXml() {
    _xmlA = MemoryLevelTables::layout(7);
}
