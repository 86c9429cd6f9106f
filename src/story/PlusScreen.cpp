/*
 * Shows two information pictures laid one over the other and moves on by taps. The constructor
 * sets the layout, init builds the scene from it and then starts listening, and count decides what
 * a tap does.
 */
#include "story/PlusScreen.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "story/GuiController.h"

namespace {
const char* const kLayout = R"(<data>
  <asset type="bd" name="info_big_3" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="info_big_2" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

[[maybe_unused]] const platform::RegisterClass<PlusScreen> kRegistered("PlusScreen");
}  // namespace

PlusScreen::PlusScreen() {
    name = "PlusScreen";
    _xmlA = kLayout;
}

void PlusScreen::init() {
    BaseScene::init();
    createScene();
    listen(platform::MouseEvent::kClick, this, &PlusScreen::onTap);
}

void PlusScreen::onTap(platform::MouseEvent&) {
    ++count;
    // The first tap hides info_big_2 and so reveals info_big_3. Later taps go on to the menu.
    if (count == 1) {
        if (auto found = _graphDic.find("info_big_2"); found != _graphDic.end())
            found->second->setVisible(false);
        return;
    }
    // startMenu is reached through GuiController, so under another controller, or none, the tap is
    // only logged.
    auto controller = std::dynamic_pointer_cast<GuiController>(BaseController::_instance());
    if (!controller) {
        platform::log("PlusScreen: no menu controller to show the menu");
        return;
    }
    controller->startMenu(false);
}
