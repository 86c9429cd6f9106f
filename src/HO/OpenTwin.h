#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

// The story asks for the torch-lit twin of a room one play in five. A room that has none
// registers its open class under the twin's name, so that play goes on in the open, and says so
// in the log.
template <class Open>
struct RegisterOpenTwin {
    explicit RegisterOpenTwin(int room) {
        const std::string n = std::to_string(room);
        platform::ClassRegistry::instance().add(
            "HO.SceneHO_" + n + "_hide", std::function<std::shared_ptr<platform::Object>()>([n] {
                platform::log("SceneHO_", n, ": no torch-lit room ", n, ", the open room is played");
                return platform::make<Open>();
            }));
    }
};
