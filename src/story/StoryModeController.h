#pragma once
#include <memory>
#include <string>

#include "core/BaseController.h"
#include "story/IStoryCutScenes.h"
#include "story/IStoryMissions.h"

class BaseMap;
class Button;
namespace platform {
class Tween;
}

// The controller of the story, from the menu's PLAY to MENU. It shows one screen at a time (the
// big map, a mission's map or the play scene), prepares a mission when the player enters it,
// opens the mode choice for a pressed picture, starts the chosen play by its scene class (after
// the Frenzy dialogue where the mode choice asks for one), books a won play into the record with
// the result windows over it, and carries out REPLAY, OK/MAP and NEXT of those windows.
//
// A play is booked once: whichever of its win and its time-out comes first ends it. A play whose
// scene cannot be made gives its energy back and returns to the mission map.
class StoryModeController : public BaseController, public IStoryMissions, public IStoryCutScenes {
public:
    static inline const std::string kName = "StoryModeController";
    static constexpr double kSpyglassChance = 0.2;
    static constexpr unsigned kMiniGameLevels = 10;

    void init() override;
    void destroy() override;

    void generateNewMission() override;
    void LoadSaveMission() override;
    void resetCurrentMission(unsigned mission) override;
    void startHoScene(int dialogNum = -1) override;
    void showCutScene(int dialogNum = -1, bool startGameAfterCsFinish = false) override;

    // Whether a play is under way and not yet won or timed out.
    bool playing() const { return _playing; }

    // The star target a mission records when it is prepared.
    static unsigned starTarget(unsigned mission);
    // The scene class a play is made from: "" when the game has none for the choice. Draws the
    // random source where the mode wants a draw.
    static std::string sceneClassFor(const GameConf& conf);

    bool playScene(const std::string& className) override;

protected:
    void btnClick(CustomEvents& e) override;
    void onSceneFinished(CustomEvents& e) override;
    void onTimeEnd(CustomEvents& e) override;

private:
    void showBigMap();
    void showMissionMap(unsigned starsToComplete, bool withTutorial);
    void showMap(const std::shared_ptr<BaseMap>& map);
    void closePopUp();
    void keepPauseOnTop();
    void cancelPendingStart();
    void enterMission(bool generated);

    void onPicturePressed(const Button& button);
    void onPlayAgain();
    void onLevelMenu();
    void backToMissionMap();
    void onNextMission(const CustomEvents& e);
    bool missionComplete() const;

    // The scene class given, or the one the choice draws.
    void beginPlay(const std::string& chosenClass = {});
    // The choice of the mission map that starts a play of that class; mode "" for none.
    static GameConf confFor(const std::string& className);
    void startFailed(const std::string& why);
    void onLevelFileLoaded(CustomEvents& e);
    void onLevelFileFailed(CustomEvents& e);
    void stopWaitingForLevelFile();
    void onCutSceneFinished(CustomEvents& e);
    bool pauseShown() const;
    // The end that came under the pause window, at its RESUME.
    void endHeldPlay();
    void bookWin();

    bool _playing = false;
    bool _ended = false;
    // SCENE_FINISHED or TIME_END, whichever came first while the pause window was up; "" when none.
    std::string _heldEnd;
    std::shared_ptr<platform::Tween> _pendingStart;  // the replay's start, a second after REPLAY
};
