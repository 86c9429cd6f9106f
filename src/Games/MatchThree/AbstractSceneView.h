#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "Games/MatchThree/BaseSceneMath.h"

class BaseTimeBar;
class Button;
class Text;

// A match-three level on screen: the goal counters on the left, the level's time bar, the win
// (SCENE_FINISHED with the points and the seconds left) and the stars the playing time earns.
// The level time and the star limits are the time row's values times the level factor.
class AbstractSceneView : public BaseSceneMath {
public:
    static constexpr double kGoalX = 50, kGoalTop = 45, kGoalGap = 10, kCounterGap = 15;
    static constexpr uint32_t kCounterColour = 0xFFFFFF, kMetColour = 0x32D1B1, kTimeColour = 0xFFFFCC;
    static constexpr double kBarX = 30, kBarY = 465;

    // `time` is a time row of the level file: [seconds, 2-star limit, 3-star limit]; missing
    // limits are absent (no star is earned by them).
    AbstractSceneView(const nlohmann::json& toComplete, const nlohmann::json& time, bool showStars = false);
    explicit AbstractSceneView(FromLevelFile level);
    ~AbstractSceneView() override;

    void checkStarsInButton(unsigned sceneNum) override;
    void destroy() override;

    const std::shared_ptr<BaseTimeBar>& time() const { return _time; }
    // The level time and the 2- and 3-star limits, in seconds (negative: none).
    const std::array<double, 3>& timeArr() const { return _timeArr; }
    unsigned currentPoints() const;
    bool checkResolved() const;
    // The counter of a goal colour.
    std::shared_ptr<Text> counter(const std::string& colour) const;
    // The stars the seconds left earn now.
    unsigned starsFor(int secondsLeft) const;
    // The level factor of a mission.
    static double factor(unsigned mission);

protected:
    void takeLevel(const nlohmann::json& toComplete, const nlohmann::json& time) override;
    void graphicsAdded() override;
    virtual void addGrid() {}
    virtual void createRestGraph();
    virtual void gameSceneFinished();
    // Counts the gems of one list towards the goals.
    void countGems(const std::vector<std::string>& colours);
    // A win may still be reported: the time has not run out.
    bool timedOut() const { return _timedOut; }
    // Once the goals are met, the time running out no longer ends the level.
    bool _goalsMet = false;
    // SCENE_FINISHED has gone out.
    bool _finished = false;

    std::array<double, 3> _timeArr{0, -1, -1};
    std::map<std::string, std::shared_ptr<Text>> _textDict;
    std::shared_ptr<BaseTimeBar> _time;
    std::shared_ptr<Button> _pauseBtn;
    bool _showStars = false;

private:
    void setTimes(const nlohmann::json& time);
    void onTimeEnd(CustomEvents& e);
    void addGoals();
    bool _timedOut = false;
};
