/*
 * Registers room 15's torch-lit scene by its name during static initialisation.
 */
#include "HO/SceneHO_15_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_15_hide> kRegistered("HO.SceneHO_15_hide");
}  // namespace

SceneHO_15_hide::~SceneHO_15_hide() = default;
