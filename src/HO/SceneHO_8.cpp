/*
 * Registers room 8's open scene by name during static initialisation.
 */
#include "HO/SceneHO_8.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_8> kRegistered("HO.SceneHO_8");
}  // namespace

SceneHO_8::~SceneHO_8() = default;
