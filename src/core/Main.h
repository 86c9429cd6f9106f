#pragma once
#include <memory>
#include <string>

#include "core/SceneLaunch.h"
#include "platform/display/Sprite.h"

class ControllerManager;
class Language_data;

// The application's root container. Every screen, window and panel is its child; overlays go on
// its stage. Placing it on the stage starts the game: the connectivity monitor, the texts, then
// the game manager and the first controller.
class Main : public platform::Sprite {
public:
    // The one root container of this run (nullptr before it is made).
    static std::shared_ptr<Main> _instance();
    // With a first scene (a class of the class registry) start-up ends by putting that on the
    // root container instead of starting the menus: later screens shown alone, for screenshots
    // and benchmarks.
    static std::shared_ptr<Main> create(SceneLaunch firstScene = {});

    explicit Main(SceneLaunch firstScene = {});
    void init() override;

    // Runs once the texts are loaded: the second half of start-up.
    void onApiReady();
    const std::shared_ptr<ControllerManager>& controllerManager() const { return _controllerManager; }
    // The screen the launcher put on the root container in place of the menus, while it lives.
    std::shared_ptr<platform::DisplayObject> launchedScreen() const { return _launched.lock(); }

private:
    void onAddedToStage(platform::Event& e);

    std::shared_ptr<ControllerManager> _controllerManager;
    std::shared_ptr<Language_data> _languageData;
    SceneLaunch _firstScene;
    std::shared_ptr<platform::Object> _scene;  // the first scene, when it is no display object
    std::weak_ptr<platform::DisplayObject> _launched;  // the first scene, when it is one
    bool _started = false;
};
