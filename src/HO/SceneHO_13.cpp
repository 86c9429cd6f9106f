/*
 * Registers room 13's open scene by name during static initialisation.
 */
#include "HO/SceneHO_13.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_13> kRegistered("HO.SceneHO_13");
}  // namespace

SceneHO_13::~SceneHO_13() = default;
