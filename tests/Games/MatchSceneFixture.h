/*
 * Puts a match-three story level on the stage with a board the test chooses, and records the
 * events that end it. level() scripts the gem draws, makes the scene and runs frames until it has
 * started.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Games/MatchThree/StoryModeScene.h"
#include "Games/MatchThreeFixture.h"
#include "core/EventManager.h"

namespace testing_support {

// A story level on the stage, its board of given colours, its decoration in.
class MatchSceneFixture : public MatchThreeFixture {
protected:
    MatchSceneFixture() {
        Constants::isMatchTutorial = false;
        info->setCurrentMission(1);
    }

    std::shared_ptr<StoryModeScene> level(const std::vector<std::string>& rows, const nlohmann::json& goals,
                                          const nlohmann::json& time = nlohmann::json::array({90, 80, 70})) {
        std::string all;
        for (const auto& row : rows) all += row;
        // Queued before the scene exists, because its board takes the draws row by row as it is
        // built: "bgp" becomes 0.1, 0.3, 0.5.
        nextGems(all);
        auto scene = platform::make<StoryModeScene>(goals, time, true);
        h.stage().addChild(scene);
        for (int i = 0; i < 20 && !scene->started(); ++i) h.advanceFrames(1);
        EXPECT_TRUE(scene->started());
        return scene;
    }

    EventSpy bus{EventManager::instance(), {CustomEvents::SCENE_FINISHED, CustomEvents::TIME_END}, &h.clock()};
};

}  // namespace testing_support
