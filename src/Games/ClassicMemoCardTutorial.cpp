/*
 * Sets up the tutorial page of the pair memory game and moves its picture by editing the base
 * page's layout text.
 */
#include "Games/ClassicMemoCardTutorial.h"

#include <pugixml.hpp>
#include <sstream>

ClassicMemoCardTutorial::ClassicMemoCardTutorial()
    : TutorialPage(false, false, "mes_50", "mes_51", "tut_classicMemo") {
    name = "ClassicMemoCardTutorial";
}

void ClassicMemoCardTutorial::createXml() {
    TutorialPage::createXml();
    // Its picture stands a little further in than the other pages' icons.
    pugi::xml_document layout;
    layout.load_string(_xmlA.c_str());
    // Relies on the picture being the last element of the base layout; anything placed after it
    // would be moved instead.
    pugi::xml_node picture = layout.document_element().last_child();
    picture.attribute("pX").set_value("93");
    picture.attribute("pY").set_value("116");
    std::ostringstream out;
    layout.save(out, "", pugi::format_raw);
    _xmlA = out.str();
}
