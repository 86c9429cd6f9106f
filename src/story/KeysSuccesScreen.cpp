/*
 * Builds a dialogue message window whose content is a single text asset and the label "OK", both
 * handed to the shared dialogue layout.
 */
#include "story/KeysSuccesScreen.h"

#include "story/StoryWindows.h"

KeysSuccesScreen::KeysSuccesScreen(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) {
    name = "KeysSuccesScreen";
}

void KeysSuccesScreen::createXml() {
    _xmlA = StoryWindows::dialogLayout(
        R"(  <asset type="txt" name="mes_111" info="mes_111" font="_FrizQuadrataBold" size="24" color="0x352F24" align="left" width="600" pX="306" pY="285" sX="1" sY="1" alpha="1" rot="0"/>
)",
        "OK");
}
