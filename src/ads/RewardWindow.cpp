/*
 * Builds the offer from an embedded layout and three text labels, then turns one tap into either a
 * plain close or an acceptance. init() lets the base class set up first and adds the labels after
 * it, from strings kept since construction. onClick() reads the tapped object's ancestry, passes
 * the tap to the base class and posts the acceptance last.
 */
#include "ads/RewardWindow.h"

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "display/Button.h"
#include "display/Text.h"

namespace {
const char* const kLayout = R"(<data>
  <asset type="bd" name="rewardBg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="artLine" pX="292" pY="311" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="silverLineLong" pX="162" pY="167" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt0" info="Tap to retrieve" font="_FrizQuadrata" size="34" color="0x19120F" align="center" bold="false" width="520" pX="251" pY="360" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="closeBtn" btnName="helperDismissed" adjustPos="0" windowToDestroy="1" pX="903" pY="126" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

const std::string kFont = "_FrizQuadrataBold";
}  // namespace

RewardWindow::RewardWindow(bool timer, bool clickThis, std::string naglowek, std::string infoTxt,
                           std::string reward)
    : MessageTextScreen(timer, clickThis),
      _header(std::move(naglowek)),
      _info(std::move(infoTxt)),
      _rewardLine(std::move(reward)) {
    name = "RewardWindow";
}

void RewardWindow::createXml() {
    _xmlA = kLayout;
}

void RewardWindow::init() {
    MessageTextScreen::init();
    addTxt();
}

void RewardWindow::addTxt() {
    // Shared builder for the three lines: it places the label and makes it a child, and the
    // returned pointer stays in a field for the accessors.
    auto add = [this](const std::string& text, unsigned size, unsigned width, uint32_t colour, double x,
                      double y) {
        auto label = platform::make<Text>(text, kFont, size, width, colour, "center", true);
        label->setPosition(x, y);
        addChild(label);
        return label;
    };
    _naglowek = add(_header, 32, 670, 0xFFFFCC, 175, 123);
    _infoTxt = add(_info, 28, 585, 0x18110E, 219, 186);
    _reward = add(_rewardLine, 32, 300, 0x19120F, 368, 300);
}

// Climbs from the tapped object towards this window, which is itself excluded, so a tap on the
// caption inside a button still finds the button. A null hit gives false and therefore counts as
// an acceptance.
bool RewardWindow::onButton(const platform::DisplayObject* hit) const {
    for (const platform::DisplayObject* at = hit; at && at != this; at = at->parent()) {
        if (dynamic_cast<const Button*>(at)) return true;
    }
    return false;
}

void RewardWindow::onClick(platform::MouseEvent& click) {
    // Asked before the close takes the window's children away.
    const bool accepted = !onButton(click.targetObject());
    MessageTextScreen::onClick(click);
    // Posted after the base class has handled the tap, so listeners run once that handling is
    // over.
    if (accepted) EventManager::instance().post(CustomEvents::REWARD_VIDEO_ACCEPT_BY_USER);
}
