#pragma once
#include <memory>

#include "Games/MatchThree/Scene.h"
#include "platform/input/MouseEvent.h"

class Button;

// A match-three level of the story: the board with the goals, the time bar, a Skip button (a
// finished level with no points and no time bonus) and, in the first match-three level of mission
// 0 in a run, the tutorial. Registered as "Games.StoryModeScene": made by name it plays a random
// level of the level file, or the level its first argument names.
class StoryModeScene : public Scene {
public:
    static inline const std::string kName = "Games.StoryModeScene";
    static constexpr double kSkipX = 40, kSkipY = 510;

    using Scene::Scene;
    ~StoryModeScene() override;
    void destroy() override;

    const std::shared_ptr<Button>& skipBtn() const { return _skipBtn; }

protected:
    void createRestGraph() override;

private:
    void onSkip(platform::MouseEvent& e);
    std::shared_ptr<Button> _skipBtn;
};
