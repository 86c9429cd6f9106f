/*
 * Gives the window base a layout of its own and closes the window by a delayed call instead of a
 * tap. The order in init matters, since it undoes a pause left by the base.
 */
#include "hoengine/BadClicksScreen.h"

#include "core/Constants.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {
const char* const kLayout = R"(<data>
  <asset type="bd" name="bad_click_info" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt0" info="mes_23" font="_FrizQuadrata" size="32" color="0xCC0000" align="center" width="400" pX="375" pY="240" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";
}  // namespace

BadClicksScreen::BadClicksScreen(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) {
    name = "BadClicksScreen";
}

void BadClicksScreen::createXml() { _xmlA = kLayout; }

void BadClicksScreen::init() {
    MessageTextScreen::init();
    // Misses cost time, so the clock the window base holds runs on.
    auto clock = TimeManager::getInstance();
    // This check has to follow the base init, or a pause set there would outlast it.
    if (clock->isPause()) clock->resumeTime();
    auto self = std::static_pointer_cast<const platform::DisplayObject>(shared_from_this());
    platform::Runtime::current().tweens().delayedCall(kShowMs, [this] { destroy(); }, self);
    // With effects switched off, or no sound object to be had, the warning appears silently.
    if (Constants::IS_SFX) {
        if (auto sound = Sounds::_sound()) sound->playSound("lock");
    }
}
