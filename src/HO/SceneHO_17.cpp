/*
 * Registers room 17's open scene by name during static initialisation.
 */
#include "HO/SceneHO_17.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_17> kRegistered("HO.SceneHO_17");
}  // namespace

SceneHO_17::~SceneHO_17() = default;
