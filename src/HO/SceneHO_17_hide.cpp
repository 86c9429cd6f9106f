/*
 * Registers room 17's torch-lit scene by its name during static initialisation.
 */
#include "HO/SceneHO_17_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_17_hide> kRegistered("HO.SceneHO_17_hide");
}  // namespace

SceneHO_17_hide::~SceneHO_17_hide() = default;
