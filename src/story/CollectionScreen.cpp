/*
 * Describes a window of title buttons as fixed markup and makes it available by name. Registration
 * happens while static objects are set up, before any window is asked for by name; createXml then
 * passes the markup to the base classes through _xmlA, and they do the building and the click
 * handling.
 */
#include "story/CollectionScreen.h"

#include "story/StoryWindows.h"

namespace {
// The three title buttons share the height 146 and stand at x 197, 440 and 680, each with its
// label 150 lower. The two silver lines use one name and differ in bdName. The other-games button
// alone sets windowToDestroy, to 0, which keeps the window open.
const char* const kLayout = R"(<data>
  <asset type="bd" name="popUpBg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="paper" pX="98" pY="87" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco_small" btnName="" adjustPos="0" pX="426" pY="380" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="BACK" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="6"/>
  </asset>
  <asset type="bd" name="lineSilver" bdName="lineSilver_1" pX="138" pY="396" sX="0.8" sY="0.8" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" bdName="lineSilver_2" pX="593" pY="396" sX="0.8" sY="0.8" alpha="1" rot="0"/>
  <asset type="text" clickCount="0" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0">
    <multi info="Collection Gloamhall" font="_FrizQuadrata" size="34" color="0xFFFFCC" align="left" width="1" pX="325" pY="28"/>
  </asset>
  <asset type="main_btn" name="h_1" btnName="gloamhall1" adjustPos="0" pX="197" pY="146" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Gloamhall" textName="textBtn" size="24" color="0x19120F" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="150"/>
  </asset>
  <asset type="main_btn" name="h_2" btnName="gloamhall2" adjustPos="0" pX="440" pY="146" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Gloamhall 2" textName="textBtn" size="24" color="0x19120F" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="150"/>
  </asset>
  <asset type="main_btn" name="h_3" btnName="gloamhallVista" adjustPos="0" pX="680" pY="146" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Gloamhall XL" textName="textBtn" size="24" color="0x19120F" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="150"/>
  </asset>
  <asset type="main_btn" name="KestruneMoreGames" btnName="3" adjustPos="0" windowToDestroy="0" pX="835" pY="525" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="more_games" textName="textBtn" size="16" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="0"/>
  </asset>
</data>)";

// The value is not read; its initialiser is there for the side effect of registering the class,
// hence maybe_unused.
[[maybe_unused]] const bool kRegistered = StoryWindows::registerWindow<CollectionScreen>("CollectionScreen");
}  // namespace

CollectionScreen::CollectionScreen(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) {
    name = "CollectionScreen";
}

void CollectionScreen::createXml() {
    _xmlA = kLayout;
}
