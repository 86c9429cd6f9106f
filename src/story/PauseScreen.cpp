/*
 * Supplies the layout and the registered name of a window, and leaves its behaviour to
 * MessageTextScreen. createXml only hands over the layout text, where the three buttons are told
 * apart by btnName, so a renamed button here also needs its receiver changed.
 */
#include "story/PauseScreen.h"

#include "story/StoryWindows.h"

namespace {
// The buttons share x 560 and stand 90 apart, at y 170, 260 and 350; another one in the column
// would follow at 440.
const char* const kLayout = R"(<data>
  <asset type="bd" name="main_deco_bg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="text" clickCount="0" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0">
    <multi info="Pause" font="_FrizQuadrata" size="40" color="0xFFFFCC" align="center" width="524" pX="250" pY="30"/>
  </asset>
  <asset type="bd" name="paper" pX="98" pY="100" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="foto" pX="170" pY="200" sX="1" sY="1" alpha="1" rot="-6"/>
  <asset type="main_btn" name="btn_deco" btnName="windowOnResume" adjustPos="0" windowToDestroy="1" pX="560" pY="170" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="RESUME" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="onLevelMenu" adjustPos="0" windowToDestroy="1" pX="560" pY="260" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="MAP" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="onMenu" adjustPos="0" windowToDestroy="1" pX="560" pY="350" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="MENU" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
</data>)";

// Initialising this constant is what registers the class, though nothing reads it. The text is the
// key for opening the window by name.
[[maybe_unused]] const bool kRegistered = StoryWindows::registerWindow<PauseScreen>("PauseScreen");
}  // namespace

PauseScreen::PauseScreen(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) { name = "PauseScreen"; }

void PauseScreen::createXml() { _xmlA = kLayout; }
