#include "story/CreditsScene.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "display/Text.h"
#include "platform/display/TextMarkup.h"

namespace {
const char* const kLayout = R"(<data>
  <asset type="bd" name="main_deco_bg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt0" info="Credits" font="_FrizQuadrata" size="34" color="0xFFFFCC" align="center" width="510" pX="250" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="paper" pX="98" pY="87" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="morvane" pX="113" pY="327" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="morvaneIcon" pX="113" pY="326" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco" btnName="" adjustPos="0" pX="397" pY="409" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="MENU" textName="textBtn" size="22" color="0xFFFFFF" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="15"/>
  </asset>
</data>)";

constexpr double kColumnsY = 135;
constexpr uint32_t kInk = 0x352F24;

using Role = std::pair<const char*, std::vector<const char*>>;

// Each role's heading (a text identifier) and its people, in capitals; an empty line between roles.
std::string lines(std::initializer_list<Role> roles) {
    std::string out;
    for (const auto& [heading, names] : roles) {
        if (!out.empty()) out += "\n\n";
        out += platform::TextMarkup::escape(Text::lookUp(heading));
        for (const char* person : names) out += std::string("\n") + person;
    }
    return out;
}
}  // namespace

CreditsScene::CreditsScene(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) {
    name = "CreditsScene";
}

void CreditsScene::createXml() {
    _xmlA = kLayout;
}

void CreditsScene::init() {
    MessageTextScreen::init();
    _leftTxt = lines({{"PROGRAMMER, IDEAS:", {"ALEX PLACEHOLDER", "SAM PLACEHOLDER"}},
                      {"PRODUCER, IDEAS, STORY:", {"JO PLACEHOLDER", "KIM PLACEHOLDER"}}});
    _rightTxt = lines({{"LEAD GRAPHIC ART., IDEAS:", {"LEE PLACEHOLDER"}},
                       {"GRAPHICS:", {"NOOR PLACEHOLDER", "RI PLACEHOLDER"}}});
    _tf_2 = column(_leftTxt, 200, 306);
    _tf_3 = column(_rightTxt, 450, 434);
}

std::shared_ptr<Text> CreditsScene::column(const std::string& text, double x, unsigned width) {
    // The headings are already in the player's language; the names are names.
    auto txt = platform::make<Text>(text, "_Call421", 20, width, kInk, "center", true, false,
                                    platform::FilterList{}, false);
    txt->setPosition(x, kColumnsY);
    addChild(txt);
    return txt;
}
