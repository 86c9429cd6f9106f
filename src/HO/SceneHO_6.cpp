/*
 * Registers room 6's open scene twice, under its own name and the twin's.
 */
#include "HO/SceneHO_6.h"

#include "HO/OpenTwin.h"
#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SceneHO_6> kRegistered("HO.SceneHO_6");
const RegisterOpenTwin<SceneHO_6> kTwinRegistered(6);
}  // namespace

SceneHO_6::~SceneHO_6() = default;
