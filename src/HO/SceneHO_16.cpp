/*
 * Registers room 16's open scene by name during static initialisation.
 */
#include "HO/SceneHO_16.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_16> kRegistered("HO.SceneHO_16");
}  // namespace

SceneHO_16::~SceneHO_16() = default;
