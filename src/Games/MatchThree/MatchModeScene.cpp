/*
 * Adds the pause button before the base class builds its remaining graphics, so what that adds on
 * top can cover it, and takes the button down before the base teardown.
 */
#include "Games/MatchThree/MatchModeScene.h"

#include "display/Button.h"
#include "platform/core/Runtime.h"

MatchModeScene::~MatchModeScene() = default;

void MatchModeScene::createRestGraph() {
    _pauseBtn = platform::make<Button>(platform::Runtime::current().library().pixels("pause_btn"), true);
    _pauseBtn->name = "onPause";
    _pauseBtn->setPosition(kPauseX, kPauseY);
    addChild(_pauseBtn);
    Scene::createRestGraph();
}

void MatchModeScene::destroy() {
    if (destroyed()) return;
    if (auto pause = std::move(_pauseBtn)) pause->destory();
    Scene::destroy();
}
