/*
 * Registers room 10's torch-lit scene by its name during static initialisation.
 */
#include "HO/SceneHO_10_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_10_hide> kRegistered("HO.SceneHO_10_hide");
}  // namespace

SceneHO_10_hide::~SceneHO_10_hide() = default;
