/*
 * Registers room 10's open scene by name during static initialisation.
 */
#include "HO/SceneHO_10.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_10> kRegistered("HO.SceneHO_10");
}  // namespace

SceneHO_10::~SceneHO_10() = default;
