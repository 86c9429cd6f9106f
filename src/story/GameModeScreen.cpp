/*
 * Supplies the layout for the difficulty choice and registers the window by name, leaving the
 * building of the screen to the base class.
 */
#include "story/GameModeScreen.h"

#include "story/StoryWindows.h"

namespace {
// GuiController::btnClick compares the btnName values as plain strings, so a rename here must be
// made there too. StoryMode and CasualMode both end in onPlayClickStory.
const char* const kLayout = R"(<data>
  <asset type="bd" name="main_deco_bg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="text" clickCount="0" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0">
    <multi info="Select mode" font="_FrizQuadrata" size="34" color="0xFFFFCC" align="left" width="1" pX="438" pY="28"/>
  </asset>
  <asset type="bd" name="paper" pX="98" pY="87" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" pX="333" pY="310" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco" btnName="StoryMode" adjustPos="0" pX="405" pY="147" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Normal" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="14"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="CasualMode" adjustPos="0" pX="405" pY="216" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Casual" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="14"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="onMenu" adjustPos="0" pX="405" pY="346" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Menu" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="14"/>
  </asset>
</data>)";

// Runs during static initialisation; the bool exists to give the registration call a place to run.
[[maybe_unused]] const bool kRegistered = StoryWindows::registerWindow<GameModeScreen>("GameModeScreen");
}  // namespace

GameModeScreen::GameModeScreen(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) {
    // The same string as the registered name; keep the two in step.
    name = "GameModeScreen";
}

// Hands the layout over through _xmlA and builds nothing itself.
void GameModeScreen::createXml() {
    _xmlA = kLayout;
}
