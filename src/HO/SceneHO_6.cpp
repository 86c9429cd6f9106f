#include "HO/SceneHO_6.h"

#include <functional>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

namespace {
const platform::RegisterClass<SceneHO_6> kRegistered("HO.SceneHO_6");

// The story asks for the torch-lit twin of a room one play in five; this room plays in the open.
[[maybe_unused]] const bool kTwinRegistered = [] {
    platform::ClassRegistry::instance().add(
        "HO.SceneHO_6_hide", std::function<std::shared_ptr<platform::Object>()>([] {
            platform::log("SceneHO_6: no torch-lit room 6, the open room is played");
            return platform::make<SceneHO_6>();
        }));
    return true;
}();
}  // namespace

SceneHO_6::~SceneHO_6() = default;
