/*
 * Offers the choice between a new and a saved game as fixed markup, registered by name at static
 * initialisation and handed to the base classes in createXml.
 */
#include "story/ContinueNewGameScreen.h"

#include "story/StoryWindows.h"

namespace {
// The btnName values NewGame and Continue are what a click listener has to match, so a change here
// needs the same change there. Neither button sets windowToDestroy.
const char* const kLayout = R"(<data>
  <asset type="bd" name="modeBG" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco" btnName="NewGame" adjustPos="0" pX="400" pY="180" sX="1" sY="1" alpha="1" rot="-3">
    <btnText text="New Game" textName="textBtn" size="60" color="0x352F24" width="1" font="_TektonProBoldCond" align="center" pX="25" pY="55"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="Continue" adjustPos="0" pX="380" pY="360" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Continue" textName="textBtn" size="60" color="0x352F24" width="1" font="_TektonProBoldCond" align="center" pX="30" pY="55"/>
  </asset>
  <asset type="text" clickCount="0" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0">
    <multi info="Do you want to start a new game or continue your saved progress?" font="_TektonProBold" size="40" color="0xFFFFFF" align="center" width="680" pX="190" pY="50"/>
  </asset>
</data>)";

// Kept for its initialiser, which registers the window; the value itself is not read.
[[maybe_unused]] const bool kRegistered =
    StoryWindows::registerWindow<ContinueNewGameScreen>("ContinueNewGameScreen");
}  // namespace

ContinueNewGameScreen::ContinueNewGameScreen(bool timer, bool clickThis)
    : MessageTextScreen(timer, clickThis) {
    name = "ContinueNewGameScreen";
}

void ContinueNewGameScreen::createXml() {
    _xmlA = kLayout;
}
