/*
 * Registers room 13's torch-lit scene by its name during static initialisation.
 */
#include "HO/SceneHO_13_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_13_hide> kRegistered("HO.SceneHO_13_hide");
}  // namespace

SceneHO_13_hide::~SceneHO_13_hide() = default;
