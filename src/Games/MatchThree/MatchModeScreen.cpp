/*
 * Supplies the win window's fixed layout: createXml hands the text to the base class through
 * _xmlA, and the constructor only passes its flags on and sets the name.
 */
#include "Games/MatchThree/MatchModeScreen.h"

namespace {
// A button's btnName is what a click is known by: "onPlay" has to stay equal to the name that
// MatchModeController::btnClick compares with, or Next would no longer start a level.
const char* const kLayout = R"(<data>
  <asset type="bd" name="main_deco_bg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="text" clickCount="0" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0">
    <multi info="You Win" font="_TektonProBold" size="60" color="0x750000" align="left" width="1" pX="400" pY="35"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="onMenu" adjustPos="0" windowToDestroy="1" pX="125" pY="163" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Menu" textName="textBtn" size="60" color="0x750000" width="1" font="_TektonProBold" align="center" pX="55" pY="50"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="onPlay" adjustPos="0" windowToDestroy="1" pX="455" pY="165" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Next" textName="textBtn" size="60" color="0x750000" width="1" font="_TektonProBold" align="center" pX="55" pY="50"/>
  </asset>
  <asset type="main_btn" name="more_btn" btnName="more_btn" adjustPos="0" windowToDestroy="0" pX="10" pY="10" sX="0.719" sY="0.719" alpha="1" rot="0"/>
</data>)";
}  // namespace

MatchModeScreen::MatchModeScreen(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) {
    name = "MatchModeScreen";
}

void MatchModeScreen::createXml() { _xmlA = kLayout; }
