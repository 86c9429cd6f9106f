/*
 * Registers room 9's torch-lit scene by name during static initialisation.
 */
#include "HO/SceneHO_9_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_9_hide> kRegistered("HO.SceneHO_9_hide");
}  // namespace

SceneHO_9_hide::~SceneHO_9_hide() = default;
