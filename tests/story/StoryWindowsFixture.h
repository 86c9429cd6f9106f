#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Main.h"
#include "core/PopupManager.h"
#include "display/BaseDisplayObject.h"
#include "display/Button.h"
#include "display/Text.h"
#include "platform/display/Bitmap.h"
#include "story/BaseCutScene.h"
#include "story/IMissionPanel.h"
#include "story/IStoryCutScenes.h"
#include "story/MenuFixture.h"
#include "story/ModeSelectScreen.h"
#include "support/CoreDoubles.h"
#include "support/ScopedRegistration.h"

namespace testing_support {

// The mission panel as the windows see it: where it is, what it was given, what its NEXT is.
class FakeMissionPanel : public BaseDisplayObject, public IMissionPanel {
public:
    explicit FakeMissionPanel(int scoreToAdd) : scoreToAdd(scoreToAdd) {}
    void activeNextBtn() override { next = true; }
    void unActiveNextBtn() override { next = false; }
    // Counted before the base class tears down, so a window that destroys its panel twice shows up
    // as 2.
    void destroy() override {
        ++teardowns;
        BaseDisplayObject::destroy();
    }
    int scoreToAdd;
    bool next = false;
    int teardowns = 0;
};

// A stand-in for the story controller: it shows what it is told to, plays dialogues as the story
// does (on the stage, the play after it when the dialogue says so) and notes the plays it starts.
class StoryStandIn : public BaseController, public IStoryCutScenes {
public:
    // A dialogue number puts the play off: the dialogue is shown first, and its end calls this
    // again without a number. After choose(1, "ho", "2") that second call notes "ho:2".
    void startHoScene(int dialogNum = -1) override {
        if (dialogNum != -1) {
            showCutScene(dialogNum, true);
            return;
        }
        plays.push_back(_gameConf.mode + ":" + _gameConf.currentModeNum);
    }
    void showCutScene(int dialogNum = -1, bool startAfter = false) override {
        // Noted before the check for -1, so a request without a dialogue still leaves a -1 here
        // although nothing is shown.
        dialogues.push_back(dialogNum);
        if (dialogNum == -1) return;
        auto cs = platform::make<BaseCutScene>(startAfter);
        _cs = cs;
        // _cs and the listener are both set before playDialog, because the handler finds the
        // cutscene through _cs and would miss an end that came during that call.
        cs->listen(CustomEvents::CUTSCENE_FINISHED, this, &StoryStandIn::onCutSceneFinished);
        // The cutscene is a child of the stage itself, so a search of main's children does not
        // find it.
        platform::Runtime::current().stage().addChild(cs);
        cs->setCurrentDialog(dialogNum);
        cs->showDialogScene();
        cs->playDialog();
    }
    // Only makes the scene current; nothing is put on the stage.
    void showScene(std::shared_ptr<IScene> scene) { _currentScene = std::move(scene); }
    void setPopUp(std::shared_ptr<platform::DisplayObject> w) { _popUpScreen = std::move(w); }
    void choose(unsigned slot, std::string mode, std::string pictureNum) {
        _gameConf = {slot, std::move(mode), std::move(pictureNum)};
    }
    std::shared_ptr<BaseCutScene> cutScene() const { return std::dynamic_pointer_cast<BaseCutScene>(_cs); }

    std::vector<std::string> plays;
    std::vector<int> dialogues;

private:
    void onCutSceneFinished(CustomEvents& e) {
        // The local pointer keeps the cutscene alive until this handler is through, even though it
        // is torn down inside its own event.
        auto cs = std::dynamic_pointer_cast<BaseCutScene>(std::move(_cs));
        if (!cs) return;
        cs->unlisten(CustomEvents::CUTSCENE_FINISHED, this, &StoryStandIn::onCutSceneFinished);
        cs->hideDialogScene();
        cs->destroy();
        // The event must carry a bool, or any_cast throws. True starts the play, with no number,
        // so that no second dialogue opens.
        if (std::any_cast<bool>(e._data())) startHoScene();
    }
};

// The game started with the stand-ins for the story controller and the mission panel.
class StoryWindowsFixture : public MenuFixture {
protected:
    StoryWindowsFixture()
        : _story(ScopedRegistration::of<StoryStandIn>("StoryModeController")),
          _panel("MissionPanel", [](const platform::ClassRegistry::Args& args) {
              // The panel's first argument is the score to add; -1 stands for none given.
              return std::static_pointer_cast<platform::Object>(
                  platform::make<FakeMissionPanel>(platform::ClassRegistry::arg(args, 0, -1)));
          }) {}

    // The record is replaced after the menu is up and before the controller changes, so the story
    // begins on the test's record. A failed ASSERT here leaves only this helper; called from
    // SetUp, it also keeps the test body from running.
    void startStory(const std::string& language = "en") {
        startInMenu(language);
        GameManager::instance().setGameInfo(info);  // the test's record in place of the start's
        EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
        ASSERT_NE(story(), nullptr);
    }
    // Null also while another controller, such as the menu's, is current; tests use this to see
    // that the story was left.
    std::shared_ptr<StoryStandIn> story() const {
        auto manager = ControllerManager::instance();
        return manager ? std::dynamic_pointer_cast<StoryStandIn>(manager->currentController()) : nullptr;
    }
    // The mode choice of a picture in a mission, as the story opens it over its map.
    std::shared_ptr<ModeSelectScreen> openModes(unsigned mission, unsigned slot, const std::string& mode,
                                                const std::string& pictureNum) {
        // Needs a started story, as story() is used unchecked. The mission and the choice are set
        // first, so whatever the window reads while it is made belongs to this picture.
        info->setCurrentMission(mission);
        story()->choose(slot, mode, pictureNum);
        auto window = platform::make<ModeSelectScreen>(h.runtime().library().pixels("picture"), mode);
        main->addChild(window);
        return window;
    }
    static std::vector<std::string> modeNames(const ModeSelectScreen& window) {
        std::vector<std::string> names;
        for (const auto& button : window.modeSelectBtnArr()) names.push_back(button->name);
        return names;
    }
    // Null both for an unknown name and for an object that is not a Button.
    static std::shared_ptr<Button> buttonOf(const BaseDisplayObject& screen, const std::string& name) {
        auto found = screen._graphDic.find(name);
        return found == screen._graphDic.end() ? nullptr : std::dynamic_pointer_cast<Button>(found->second);
    }
    static std::shared_ptr<Text> textOf(const BaseDisplayObject& screen, const std::string& name) {
        auto found = screen._graphDic.find(name);
        return found == screen._graphDic.end() ? nullptr : std::dynamic_pointer_cast<Text>(found->second);
    }
    // Looks at direct children only, in child order; a window nested deeper is not found.
    template <class T>
    std::vector<std::shared_ptr<T>> shown(platform::DisplayObjectContainer& parent) const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : parent.children()) {
            if (auto window = std::dynamic_pointer_cast<T>(child)) found.push_back(window);
        }
        return found;
    }
    // The lookup takes no language, so the text is English only while the game runs in
    // startStory's default "en".
    static std::string english(const std::string& id) { return Text::lookUp(id); }

private:
    ScopedRegistration _story;
    ScopedRegistration _panel;
};

}  // namespace testing_support
