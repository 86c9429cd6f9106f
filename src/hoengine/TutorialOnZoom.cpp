/*
 * Hands MessageTextScreen a fixed layout through _xmlA: a scaled paper picture, then the centred
 * text mes_10, placed inside the picture's top left corner.
 */
#include "hoengine/TutorialOnZoom.h"

namespace {
const char* const kLayout = R"(<data>
  <asset type="bd" name="paper" pX="180" pY="100" sX="0.8" sY="0.8" alpha="1" rot="0"/>
  <asset type="txt" name="txt0" info="mes_10" font="_FrizQuadrata" size="32" color="0x18110E" align="center" width="510" pX="250" pY="170" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";
}  // namespace

TutorialOnZoom::TutorialOnZoom(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) {
    name = "TutorialOnZoom";
}

void TutorialOnZoom::createXml() { _xmlA = kLayout; }
