#include "story/CreditsScene.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "display/Text.h"
#include "platform/display/TextMarkup.h"
#include "story/StoryWindows.h"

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

// Each role's heading (a text identifier) and its credits, in capitals; an empty line between roles.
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

// By name, so that the window can be shown alone (--scene).
[[maybe_unused]] const bool kRegistered = StoryWindows::registerWindow<CreditsScene>("CreditsScene");

CreditsScene::CreditsScene(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) {
    name = "CreditsScene";
}

void CreditsScene::createXml() {
    _xmlA = kLayout;
}

void CreditsScene::init() {
    MessageTextScreen::init();
    // The pictures, fonts and their makers as their licences ask to be named; CREDITS has the
    // full notices.
    _leftTxt = lines({{"PROGRAMMER, IDEAS:", {"GLOAMHALL TEAM"}}, {"PRODUCER, IDEAS, STORY:", {"GLOAMHALL TEAM"}}});
    // The right column's fourth line stays empty: the left one's second heading reaches under it.
    _rightTxt = lines({{"LEAD GRAPHIC ART., IDEAS:", {"TWEMOJI, CC BY 4.0: TWITTER, INC.", "AND THE TWEMOJI CONTRIBUTORS"}},
                       {"GRAPHICS:",
                        {"GAME-ICONS.NET AUTHORS, CC BY 3.0", "NOTO EMOJI: GOOGLE INC., APACHE 2.0",
                         "OPENMOJI CONTRIBUTORS, CC BY-SA 4.0", "ROOMS AND SOUNDS: OUR GENERATOR",
                         "FONTS, SIL OFL 1.1: LIBERATION SERIF", "(RED HAT), COMIC NEUE"}}});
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
