/*
 * Registers room 11's torch-lit scene by its name during static initialisation.
 */
#include "HO/SceneHO_11_hide.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_11_hide> kRegistered("HO.SceneHO_11_hide");
}  // namespace

SceneHO_11_hide::~SceneHO_11_hide() = default;
