/*
 * Builds a message window from a fixed XML layout and two texts made at init(). The constructor
 * only stores the text identifiers, so header() and info() are null until init() has run.
 */
#include "ads/NoVideoWindow.h"

#include "display/Text.h"

namespace {
// The reward window's frame, without its reward.
const char* const kLayout = R"(<data>
  <asset type="bd" name="rewardBg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="silverLineLong" pX="162" pY="167" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt0" info="Tap to close" font="_FrizQuadrata" size="34" color="0x19120F" align="center" bold="false" width="520" pX="251" pY="360" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="closeBtn" btnName="noVideoClosed" adjustPos="0" windowToDestroy="1" pX="903" pY="126" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";
const std::string kFont = "_FrizQuadrataBold";
}  // namespace

NoVideoWindow::NoVideoWindow(std::string header, std::string info)
    : MessageTextScreen(false, true), _headerId(std::move(header)), _infoId(std::move(info)) {
    name = "NoVideoWindow";
}

void NoVideoWindow::createXml() {
    _xmlA = kLayout;
}

void NoVideoWindow::init() {
    MessageTextScreen::init();
    // Position and width go together to keep the column centred: 175 + 670/2 = 510 here, 219 +
    // 585/2 = 511.5 for the message and 251 + 520/2 = 511 for the layout's closing hint.
    _header = platform::make<Text>(_headerId, kFont, 32, 670, 0xFFFFCC, "center", true);
    _header->setPosition(175, 123);
    addChild(_header);
    _info = platform::make<Text>(_infoId, kFont, 28, 585, 0x18110E, "center", true);
    _info->setPosition(219, 186);
    addChild(_info);
}
