/*
 * Registers room 4's torch-lit scene by name during static initialisation.
 */
#include "HO/SceneHO_4_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_4_hide> kRegistered("HO.SceneHO_4_hide");
}  // namespace

SceneHO_4_hide::~SceneHO_4_hide() = default;
