#include "core/SceneLaunch.h"

#include <algorithm>
#include <array>

#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/ControllerManager.h"
#include "core/DifficultLevel.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/HoType.h"
#include "core/IMapScene.h"
#include "core/TimeManager.h"
#include "display/IScene.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"

namespace {
const std::string kStory = "StoryModeController";
// The classes played under the story controller, by the start of their names: the rooms. The
// mini-games and match-three levels are made alone, set up as the story sets them up.
constexpr std::array kStoryPlays = {"HO."};
}  // namespace

std::string SceneLaunch::resolve(const std::string& name) {
    const auto& registry = platform::ClassRegistry::instance();
    if (name.empty() || registry.has(name)) return name;
    std::string found;
    for (const auto& known : registry.names()) {
        const auto dot = known.rfind('.');
        if (dot == std::string::npos || known.compare(dot + 1, std::string::npos, name) != 0) continue;
        if (!found.empty()) return {};  // two classes end so: the full name must be given
        found = known;
    }
    return found;
}

std::string SceneLaunch::knownNames() {
    std::string list;
    for (const auto& known : platform::ClassRegistry::instance().names()) list += (list.empty() ? "" : " ") + known;
    return list;
}

std::shared_ptr<platform::Object> SceneLaunch::start(platform::DisplayObjectContainer& root) const {
    const std::string className = resolve(name);
    if (className.empty()) {
        platform::log("Main: no class named '", name, "' to start");
        return nullptr;
    }
    if (auto info = GameManager::instance().gameInfo(); info && mission) {
        info->setBiggestMission(std::max<int64_t>(info->biggestMission(), *mission));
        info->setCurrentMission(*mission);
    }
    // The story's own set-up of its memory games.
    if (className.rfind("Games.Memory_", 0) == 0) {
        Constants::HO_TYPE = HoType::IMAGES;
        Constants::NUMBER_HO_ITEMS = 12;
    } else if (className.rfind("Games.ClassicMemory_", 0) == 0) {
        Constants::HO_TYPE = HoType::IMAGES;
    }
    if (mode) {
        Constants::HO_TYPE = *mode;
        Constants::NUMBER_HO_ITEMS = *mode == static_cast<unsigned>(HoType::MEMORY) ? 6 : 12;
    }
    Constants::GAME_TIME = static_cast<int>(Constants::getLevelTime());

    // The rooms run under the story controller as a picture of the mission map starts them: their
    // hint buttons, time-up window, booking and result windows are the story's, so a screenshot or
    // a benchmark shows what a player sees.
    const bool play = std::any_of(kStoryPlays.begin(), kStoryPlays.end(),
                                  [&className](const char* prefix) { return className.starts_with(prefix); });
    if (play && platform::ClassRegistry::instance().has(kStory)) {
        auto controller = ControllerManager::create(kStory)->currentController();
        if (!controller || !controller->playScene(className)) {
            platform::log("Main: the story could not start '", className, "'");
            return nullptr;
        }
        return std::dynamic_pointer_cast<platform::Object>(controller->currentScene());
    }

    platform::ClassRegistry::Args args;
    if (level) args.emplace_back(*level);
    auto made = platform::ClassRegistry::instance().create(className, args);
    auto shown = std::dynamic_pointer_cast<platform::DisplayObject>(made);
    if (!shown) return made;  // a controller puts its screens on the root container itself
    if (auto* map = dynamic_cast<IMapScene*>(shown.get())) {
        shown->setY(map->shownY());  // where the story shows its maps
    } else if (dynamic_cast<IScene*>(shown.get()) && Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL) {
        TimeManager::getInstance()->startTime();  // a play: its level clock runs
    }
    root.addChild(shown);
    return made;
}
