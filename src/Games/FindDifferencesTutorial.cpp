/*
 * Sets up a tutorial page with its own texts and picture, then moves that picture in the layout
 * the base has built.
 */
#include "Games/FindDifferencesTutorial.h"

#include <pugixml.hpp>
#include <sstream>

FindDifferencesTutorial::FindDifferencesTutorial()
    : TutorialPage(false, false, "mes_52", "mes_53", "tut_differ") {
    name = "FindDifferencesTutorial";
}

// The page's own place for its picture.
void FindDifferencesTutorial::createXml() {
    TutorialPage::createXml();
    pugi::xml_document layout;
    if (!layout.load_string(_xmlA.c_str())) return;
    // Relies on the base writing the icon as the root's last child. If parsing fails, the base's
    // layout stands unchanged.
    pugi::xml_node icon = layout.document_element().last_child();
    icon.attribute("pX").set_value(93);
    icon.attribute("pY").set_value(116);
    std::ostringstream out;
    layout.save(out, "", pugi::format_raw);
    _xmlA = out.str();
}
