/*
 * Registers room 5's torch-lit scene by name during static initialisation.
 */
#include "HO/SceneHO_5_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_5_hide> kRegistered("HO.SceneHO_5_hide");
}  // namespace

SceneHO_5_hide::~SceneHO_5_hide() = default;
