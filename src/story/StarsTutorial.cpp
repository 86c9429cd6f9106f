/*
 * Supplies the layout of a tutorial window: a title, two message texts, a picture and an OK button
 * on a backdrop. The window's behaviour comes from MessageTextScreen, and registration under its
 * name lets it be opened without its type.
 */
#include "story/StarsTutorial.h"

#include "story/StoryWindows.h"

namespace {
// Dark ink: the words stand on the light sheet of the tutorial backdrop.
const char* const kLayout = R"(<data>
  <asset type="bd" name="tutorial_bg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="title" info="Tutorial" font="_FrizQuadrata" size="34" color="0xFFFFCC" align="center" width="524" pX="250" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco" btnName="tutHide" adjustPos="0" windowToDestroy="1" pX="400" pY="480" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="OK" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
  <asset type="txt" name="mes_34" info="mes_34" font="_FrizQuadrataBold" size="28" color="0x18110E" align="center" width="640" pX="192" pY="110" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="mes_35" info="mes_35" font="_FrizQuadrata" size="22" color="0x18110E" align="left" width="500" pX="340" pY="200" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="starsTutIcon" pX="180" pY="210" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

// The mission panel opens it by name from its inactive NEXT.
[[maybe_unused]] const bool kRegistered = StoryWindows::registerWindow<StarsTutorial>("StarsTutorial");
}  // namespace

// Both flags go straight to the base class. The story controller passes false and true when it
// opens the tutorial over the first mission's map.
StarsTutorial::StarsTutorial(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) {
    name = "StarsTutorial";
}

// An override is not reached from a base class constructor, so the base has to ask for the layout
// after construction.
void StarsTutorial::createXml() { _xmlA = kLayout; }
