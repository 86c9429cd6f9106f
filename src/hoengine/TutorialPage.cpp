/*
 * Builds a page's layout by parsing a fixed template, writing the constructor's title, body and
 * icon into its last three entries and saving the result as text in _xmlA. Those entries are found
 * by their place from the end, because the heading, title and body all carry the name txt0; the
 * order in kLayout and the walk in createXml() must therefore change together.
 */
#include "hoengine/TutorialPage.h"

#include <pugixml.hpp>
#include <sstream>

namespace {
// Every page but its title, body and icon, which are the last three entries: the page fills
// them in.
const char* const kLayout = R"(<data>
  <asset type="bd" name="tutorial_bg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt0" info="Tutorial" font="_FrizQuadrata" size="34" color="0xFFFFCC" align="center" width="510" pX="250" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco" btnName="tutHide" windowToDestroy="1" adjustPos="0" pX="400" pY="480" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="OK" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="left" pX="0" pY="14"/>
  </asset>
  <asset type="txt" name="txt0" info="" font="_FrizQuadrata" size="32" color="0x18110E" align="left" width="1" pX="404" pY="105" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt0" info="" font="_FrizQuadrata" size="22" color="0x18110E" align="left" width="508" pX="404" pY="150" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" pX="84" pY="105" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";
}  // namespace

TutorialPage::TutorialPage(bool timer, bool clickThis, std::string title, std::string body, std::string icon)
    : MessageTextScreen(timer, clickThis), _title(std::move(title)), _body(std::move(body)), _icon(std::move(icon)) {}

void TutorialPage::createXml() {
    pugi::xml_document layout;
    layout.load_string(kLayout);
    // pugixml's default parse drops whitespace between elements, so the last child is the icon
    // entry itself and each step back lands on an asset.
    pugi::xml_node icon = layout.document_element().last_child();
    pugi::xml_node body = icon.previous_sibling();
    pugi::xml_node title = body.previous_sibling();
    title.attribute("info").set_value(_title.c_str());
    body.attribute("info").set_value(_body.c_str());
    // The template's icon entry has no name attribute, so one is inserted, where the two texts
    // above only overwrite an empty info.
    icon.insert_attribute_after("name", icon.attribute("type")).set_value(_icon.c_str());
    std::ostringstream out;
    layout.save(out, "", pugi::format_raw);
    _xmlA = out.str();
}
