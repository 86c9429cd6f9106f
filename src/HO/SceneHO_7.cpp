/*
 * Registers room 7's open scene by name during static initialisation.
 */
#include "HO/SceneHO_7.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_7> kRegistered("HO.SceneHO_7");
}  // namespace

SceneHO_7::~SceneHO_7() = default;
