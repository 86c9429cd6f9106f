/*
 * Registers room 2's open scene by name during static initialisation.
 */
#include "HO/SceneHO_2.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_2> kRegistered("HO.SceneHO_2");
}  // namespace

SceneHO_2::~SceneHO_2() = default;
