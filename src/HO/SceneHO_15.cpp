/*
 * Registers room 15's open scene by name during static initialisation.
 */
#include "HO/SceneHO_15.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_15> kRegistered("HO.SceneHO_15");
}  // namespace

SceneHO_15::~SceneHO_15() = default;
