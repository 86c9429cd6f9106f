/*
 * Registers room 2's torch-lit scene by name during static initialisation.
 */
#include "HO/SceneHO_2_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_2_hide> kRegistered("HO.SceneHO_2_hide");
}  // namespace

SceneHO_2_hide::~SceneHO_2_hide() = default;
