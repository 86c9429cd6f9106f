/*
 * Registers room 9's open scene by name during static initialisation.
 */
#include "HO/SceneHO_9.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_9> kRegistered("HO.SceneHO_9");
}  // namespace

SceneHO_9::~SceneHO_9() = default;
