/*
 * Reads the chosen game from the active controller, builds the mission panel and the dialogue
 * layout, and tears panels down. It keeps no state of its own: each call asks the controller or
 * the class registry anew. The pointer that addMissionPanel() returns can later be given to
 * destroyPanel().
 */
#include "story/StoryWindows.h"

#include "core/BaseController.h"
#include "display/BaseDisplayObject.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"

namespace StoryWindows {

std::string currentMode() {
    auto controller = BaseController::_instance();
    return controller ? controller->gameConf().mode : std::string();
}

// Empty without a controller, like currentMode().
std::string currentModeNum() {
    auto controller = BaseController::_instance();
    return controller ? controller->gameConf().currentModeNum : std::string();
}

std::shared_ptr<platform::DisplayObject> addMissionPanel(platform::DisplayObjectContainer& owner, int scoreToAdd) {
    auto panel = platform::ClassRegistry::instance().createAs<platform::DisplayObject>("MissionPanel", {scoreToAdd});
    if (!panel) {
        platform::log("StoryWindows: no mission panel to show");
        return nullptr;
    }
    panel->setPosition(0, kPanelY);
    owner.addChild(panel);
    return panel;
}

// Both strings go into the XML as they are, so middle must be whole elements and a quote or
// ampersand in buttonLabel must come already escaped.
std::string dialogLayout(const std::string& middle, const std::string& buttonLabel) {
    return R"(<data>
  <asset type="bd" name="dialog_deco_bg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="phone" pX="20" pY="110" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="paperDialog" pX="256" pY="252" sX="1" sY="1" alpha="1" rot="0"/>
)" + middle + R"(  <asset type="main_btn" name="btn_deco" btnName="onCutSceneClick" adjustPos="0" pX="496" pY="450" sX="1" sY="1" alpha="1" rot="0">
    <btnText text=")" + buttonLabel + R"(" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
</data>)";
}

// The caller's pointer is emptied before the teardown runs, so code reached from destroy() finds
// it null and a second call does nothing.
void destroyPanel(std::shared_ptr<platform::DisplayObject>& panel) {
    auto gone = std::move(panel);
    if (!gone) return;
    if (auto* screen = dynamic_cast<BaseDisplayObject*>(gone.get())) screen->destroy();
    else gone->removeFromParent();
}

}  // namespace StoryWindows
