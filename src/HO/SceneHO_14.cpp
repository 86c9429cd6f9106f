/*
 * Registers room 14's open scene by name during static initialisation.
 */
#include "HO/SceneHO_14.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_14> kRegistered("HO.SceneHO_14");
}  // namespace

SceneHO_14::~SceneHO_14() = default;
