/*
 * Supplies a yes/no question window as pure layout: the constructor hands both flags to the base
 * and sets the name, and createXml puts the markup in _xmlA for the base classes to build from.
 */
#include "story/AreYouSure.h"

namespace {
// Both texts use a centred box 624 wide from x 200, so their common middle is 200 + 312 = 512.
// Both buttons set windowToDestroy to 1; the answer that acts is told by its btnName, onMenu.
const char* const kLayout = R"(<data>
  <asset type="bd" name="score_deco" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="text" clickCount="0" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0">
    <multi info="Are you sure!" font="_FrizQuadrata" size="40" color="0xFFFFCC" align="center" width="624" pX="200" pY="140"/>
  </asset>
  <asset type="text" clickCount="0" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0">
    <multi info="When you quit your unfinished mission you lose your progress." font="_FrizQuadrata" size="26" color="0xFFFFCC" align="center" width="624" pX="200" pY="220"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="onMenu" adjustPos="0" windowToDestroy="1" pX="270" pY="380" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="YES" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="" adjustPos="0" windowToDestroy="1" pX="534" pY="380" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="NO" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
</data>)";
}  // namespace

AreYouSure::AreYouSure(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) { name = "AreYouSure"; }

void AreYouSure::createXml() { _xmlA = kLayout; }
