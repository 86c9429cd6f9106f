/*
 * Registers room 1's open scene by name during static initialisation.
 */
#include "HO/SceneHO_1.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_1> kRegistered("HO.SceneHO_1");
}  // namespace

SceneHO_1::~SceneHO_1() = default;
