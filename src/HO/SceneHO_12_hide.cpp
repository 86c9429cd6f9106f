/*
 * Registers room 12's torch-lit scene by its name during static initialisation.
 */
#include "HO/SceneHO_12_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_12_hide> kRegistered("HO.SceneHO_12_hide");
}  // namespace

SceneHO_12_hide::~SceneHO_12_hide() = default;
