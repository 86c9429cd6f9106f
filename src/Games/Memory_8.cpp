/*
 * Registers the class by name and fills _xmlA with the layout of level 8.
 */
#include "Games/Memory_8.h"

#include "Games/MemoryLevelTables.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<Memory_8> kRegistered("Games.Memory_8");
}  // namespace

Memory_8::~Memory_8() = default;

void Memory_8::prepareXml() {
    _xmlA = MemoryLevelTables::layout(8);
}
