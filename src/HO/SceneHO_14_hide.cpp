/*
 * Registers room 14's torch-lit scene by its name during static initialisation.
 */
#include "HO/SceneHO_14_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_14_hide> kRegistered("HO.SceneHO_14_hide");
}  // namespace

SceneHO_14_hide::~SceneHO_14_hide() = default;
