/*
 * Adds the story parts to the match-three scene: creation by name, a Skip button and a tutorial
 * shown once. Skipping goes round the goals and the fade: it zeroes the score and posts
 * SCENE_FINISHED itself.
 */
#include "Games/MatchThree/StoryModeScene.h"

#include "Games/MatchThree/MathTutorial.h"
#include "core/Constants.h"
#include "core/DifficultLevel.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/BaseTimeBar.h"
#include "display/Button.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Runtime.h"

namespace {
// Registers the factory during static initialisation; the bool exists only to run it. Without
// arguments the level keeps its default index.
[[maybe_unused]] const bool kRegistered = [] {
    platform::ClassRegistry::instance().add(
        StoryModeScene::kName, platform::ClassRegistry::Factory([](const platform::ClassRegistry::Args& args) {
            BaseSceneMath::FromLevelFile level;
            if (!args.empty()) level.index = platform::ClassRegistry::arg<unsigned>(args, 0, 0);
            return std::static_pointer_cast<platform::Object>(platform::make<StoryModeScene>(level));
        }));
    return true;
}();
}  // namespace

StoryModeScene::~StoryModeScene() = default;

void StoryModeScene::createRestGraph() {
    _skipBtn = platform::make<Button>(platform::Runtime::current().library().pixels("button_bg"), false);
    _skipBtn->addText("Skip", "skipTxt", 22, 0xFFFFFF, 1, 0, "_FrizQuadrataBold", "center", 0, 14);
    _skipBtn->setPosition(kSkipX, kSkipY);
    _skipBtn->listen(platform::MouseEvent::kClick, this, &StoryModeScene::onSkip);
    addChild(_skipBtn);
    // The base graphics are added after the button and the tutorial last, so the tutorial lies
    // above both.
    Scene::createRestGraph();
    const auto info = GameManager::instance().gameInfo();
    if (info && info->currentMission() == 0 && Constants::isMatchTutorial) {
        // Cleared at once, so later scenes in the same run skip the tutorial.
        Constants::isMatchTutorial = false;
        _matchTut = platform::make<MathTutorial>(false, true);
        addChild(_matchTut);
    }
}

void StoryModeScene::onSkip(platform::MouseEvent&) {
    if (_goalsMet || _finished || timedOut() || destroyed()) return;
    // Set before the post, so a click arriving while listeners run is turned away by the check
    // above.
    _finished = true;
    if (_time) _time->setCurrentStart(0);
    if (Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL) Constants::TIME_TO_POINTS = 0;
    Constants::TEMP_SCORE_POINTS = 0;
    // Keeps the scene alive while the listeners handle the event.
    auto keep = self<StoryModeScene>();
    EventManager::instance().post(CustomEvents::SCENE_FINISHED, std::static_pointer_cast<IScene>(keep));
}

void StoryModeScene::destroy() {
    if (destroyed()) return;
    if (auto skip = std::move(_skipBtn)) {
        skip->unlisten(platform::MouseEvent::kClick, this, &StoryModeScene::onSkip);
        skip->destory();
    }
    Scene::destroy();
}
