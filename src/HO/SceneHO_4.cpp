/*
 * Registers room 4's open scene by name during static initialisation.
 */
#include "HO/SceneHO_4.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_4> kRegistered("HO.SceneHO_4");
}  // namespace

SceneHO_4::~SceneHO_4() = default;
