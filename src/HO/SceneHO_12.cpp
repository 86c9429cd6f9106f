/*
 * Registers room 12's open scene by name during static initialisation.
 */
#include "HO/SceneHO_12.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_12> kRegistered("HO.SceneHO_12");
}  // namespace

SceneHO_12::~SceneHO_12() = default;
