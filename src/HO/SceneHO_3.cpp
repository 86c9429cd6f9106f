/*
 * Registers room 3's open scene twice, under its own name and the twin's.
 */
#include "HO/SceneHO_3.h"

#include "HO/OpenTwin.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_3> kRegistered("HO.SceneHO_3");
const RegisterOpenTwin<SceneHO_3> kTwinRegistered(3);
}  // namespace

SceneHO_3::~SceneHO_3() = default;
