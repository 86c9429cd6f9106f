#pragma once
#include <memory>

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
    static std::shared_ptr<Main> create();

    Main();
    void init() override;

    // Runs once the texts are loaded: the second half of start-up.
    void onApiReady();
    const std::shared_ptr<ControllerManager>& controllerManager() const { return _controllerManager; }

private:
    void onAddedToStage(platform::Event& e);

    std::shared_ptr<ControllerManager> _controllerManager;
    std::shared_ptr<Language_data> _languageData;
    bool _started = false;
};
