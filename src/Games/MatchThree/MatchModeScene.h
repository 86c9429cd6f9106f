#pragma once
#include "Games/MatchThree/Scene.h"

// A level of the endless match-three mode: the board, the goals and the time bar, with a pause
// button and no Skip.
class MatchModeScene : public Scene {
public:
    static constexpr double kPauseX = 55, kPauseY = 550;
    using Scene::Scene;
    ~MatchModeScene() override;
    void destroy() override;

protected:
    void createRestGraph() override;
};
