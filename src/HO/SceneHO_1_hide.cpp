/*
 * Registers room 1's torch-lit scene by name during static initialisation.
 */
#include "HO/SceneHO_1_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_1_hide> kRegistered("HO.SceneHO_1_hide");
}  // namespace

SceneHO_1_hide::~SceneHO_1_hide() = default;
