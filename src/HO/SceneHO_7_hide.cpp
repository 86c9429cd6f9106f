/*
 * Registers room 7's torch-lit scene by name during static initialisation.
 */
#include "HO/SceneHO_7_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_7_hide> kRegistered("HO.SceneHO_7_hide");
}  // namespace

SceneHO_7_hide::~SceneHO_7_hide() = default;
