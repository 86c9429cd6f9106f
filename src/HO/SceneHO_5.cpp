/*
 * Registers room 5's open scene by name during static initialisation.
 */
#include "HO/SceneHO_5.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_5> kRegistered("HO.SceneHO_5");
}  // namespace

SceneHO_5::~SceneHO_5() = default;
