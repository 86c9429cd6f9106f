/*
 * Registers room 8's torch-lit scene by name during static initialisation.
 */
#include "HO/SceneHO_8_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_8_hide> kRegistered("HO.SceneHO_8_hide");
}  // namespace

SceneHO_8_hide::~SceneHO_8_hide() = default;
