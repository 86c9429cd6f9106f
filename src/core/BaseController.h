#pragma once
#include <memory>
#include <string>

#include "core/CustomEvents.h"
#include "core/IController.h"
#include "display/IScene.h"
#include "platform/display/DisplayObject.h"
#include "platform/events/EventSource.h"

// The base of every controller: the buttons common to all of them, the default end of a won
// scene and of a time-out, and the teardown that clears the root container.
class BaseController : public platform::Object, public platform::EventSource, public IController {
public:
    BaseController();
    ~BaseController() override;
    // Subscribes to the bus; subclasses that override it call it first.
    void init() override;

    // The controller built last (the active one once start-up is done).
    static std::shared_ptr<BaseController> _instance();

    void destroy() override;
    GameConf& gameConf() override { return _gameConf; }
    const std::shared_ptr<IScene>& currentScene() const { return _currentScene; }
    const std::shared_ptr<platform::DisplayObject>& popUpScreen() const { return _popUpScreen; }

    // Starts the chosen game scene, or first the dialogue of that number (empty here).
    virtual void startHoScene(int dialogNum = -1) { (void)dialogNum; }
    // Starts a play of that scene class as its picture on the mission map would, for the
    // launcher; false where the controller has no such play (none here).
    virtual bool playScene(const std::string& className) {
        (void)className;
        return false;
    }

protected:
    virtual void btnClick(CustomEvents& e);
    virtual void onTimeEnd(CustomEvents& e);
    virtual void onPlayClickStory() {}
    virtual void onPlayClickArcade() {}
    virtual void onPlayClickMatchThree() {}
    virtual void onSceneFinished(CustomEvents& e);

    void destroyCurrentScene();
    // The window of the studio's other games, over everything; one at a time.
    void openMoreGames();

    std::shared_ptr<IScene> _currentScene;
    std::shared_ptr<platform::DisplayObject> _popUpScreen;
    std::shared_ptr<platform::DisplayObject> _cs;
    GameConf _gameConf;

private:
    std::weak_ptr<platform::DisplayObject> _moreGames;  // the catalogue screen opened last
    bool _destroyed = false;
};
