/*
 * Puts up the time-out window from a fixed layout, with the mission panel added along the bottom.
 * Registering the class at static initialisation lets it be opened by name, with both flags false
 * unless the caller gives them. createXml() supplies the layout, and init() lets the base class
 * set itself up before it adds the panel.
 */
#include "story/TimeUpScreen.h"

#include "story/StoryWindows.h"

namespace {
// The picture's place, 150, 215 and -15, repeats kPictureX, kPictureY and kPictureRot as literals,
// so a change to those constants has to be made here as well.
const char* const kLayout = R"(<data>
  <asset type="bd" name="popUpBg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="paper" pX="98" pY="70" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="artLine" pX="302" pY="136" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" pX="420" pY="220" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" bdName="lineSilver2" pX="420" pY="330" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="picture" pX="150" pY="215" sX="1" sY="1" alpha="1" rot="-15"/>
  <asset type="bd" name="pineskaSelect" pX="196" pY="172" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="title" info="You lose" font="_FrizQuadrata" size="34" color="0x352F24" align="center" width="524" pX="250" pY="88" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="timeOut" info="Time out!" font="_FrizQuadrataBold" size="40" color="0x8A1C10" align="center" width="360" pX="420" pY="250" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco_small" btnName="onPlayAgainTime" adjustPos="0" windowToDestroy="0" pX="330" pY="420" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="REPLAY" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
  <asset type="main_btn" name="btn_deco_small" btnName="onLevelMenu" adjustPos="0" windowToDestroy="1" pX="544" pY="420" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="OK" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
</data>)";

// The base controller opens it by name when a play's time runs out.
[[maybe_unused]] const bool kRegistered = StoryWindows::registerWindow<TimeUpScreen>("TimeUpScreen");
}  // namespace

TimeUpScreen::TimeUpScreen(bool timer, bool clickThis) : BaseResultScreen(timer, clickThis) {
    name = "TimeUpScreen";
}

void TimeUpScreen::createXml() { _xmlA = kLayout; }

// The base goes first, so the panel is added after whatever the base has put in the window. _panel
// is null when no MissionPanel can be made.
void TimeUpScreen::init() {
    BaseResultScreen::init();
    showKind("HO mission");
    // Built inactive, and never made active here.
    _panel = StoryWindows::addMissionPanel(*this);
}
