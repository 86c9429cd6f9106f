#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ControllerManager.h"
#include "core/Main.h"
#include "display/Button.h"
#include "platform_sdl/support/QueueWait.h"
#include "story/GuiController.h"
#include "story/Menu.h"
#include "support/GameFixture.h"

namespace testing_support {

// The game started as the binary starts it, with the shipped texts and the default art's
// manifest (pictures of their real sizes, with no pixels behind them).
class MenuFixture : public GameFixture {
protected:
    MenuFixture() {
        EXPECT_TRUE(
            h.runtime().library().loadManifest(std::string(GLOAMHALL_ASSETS_DIR) + "/library/manifest.json"));
    }

    void start(const std::string& language = "en") {
        h.runtime().setDeviceLanguage(language);
        main = Main::create();
        h.stage().addChild(main);
        ASSERT_TRUE(drainUntil(h.runtime().queue(), [] { return ControllerManager::instance() != nullptr; }));
    }
    // Started, and past the splash.
    void startInMenu(const std::string& language = "en") {
        start(language);
        h.advance(6100);
        ASSERT_NE(menu(), nullptr);
    }

    std::shared_ptr<GuiController> gui() const {
        auto manager = ControllerManager::instance();
        return manager ? std::dynamic_pointer_cast<GuiController>(manager->currentController()) : nullptr;
    }
    std::shared_ptr<Menu> menu() const {
        auto controller = gui();
        return controller ? std::dynamic_pointer_cast<Menu>(controller->currentScene()) : nullptr;
    }
    std::shared_ptr<Button> menuButton(const std::string& name) const {
        auto m = menu();
        if (!m) return nullptr;
        auto found = m->_graphDic.find(name);
        return found == m->_graphDic.end() ? nullptr : std::dynamic_pointer_cast<Button>(found->second);
    }
    // A tap as a player makes it, then the time the button takes to report it.
    bool tap(const platform::DisplayObject& object) {
        if (!h.tapObject(object)) return false;
        h.advance(Button::kPressMs * 3);
        return true;
    }
    bool onMain(const platform::DisplayObject& object) const { return object.parent() == main.get(); }

    std::shared_ptr<Main> main;
};

}  // namespace testing_support
