/*
 * Registers room 11's open scene by name during static initialisation.
 */
#include "HO/SceneHO_11.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_11> kRegistered("HO.SceneHO_11");
}  // namespace

SceneHO_11::~SceneHO_11() = default;
