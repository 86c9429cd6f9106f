/*
 * Registers room 16's torch-lit scene by its name during static initialisation.
 */
#include "HO/SceneHO_16_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_16_hide> kRegistered("HO.SceneHO_16_hide");
}  // namespace

SceneHO_16_hide::~SceneHO_16_hide() = default;
