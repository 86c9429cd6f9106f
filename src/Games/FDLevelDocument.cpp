/*
 * Turns a room's layout into the document of a find-the-differences level. fromRoom() gets the
 * layout from the registered room layouts and passes it to fromLayout(), which builds a second XML
 * tree from copies of the wanted assets, adds the frame and the button, and returns it as text.
 * Failure at either stage is logged and gives an empty string, so callers must be ready for one.
 */
#include "Games/FDLevelDocument.h"

#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "core/IRoomLayouts.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

std::string FDLevelDocument::fromRoom(int room) {
    auto made = platform::ClassRegistry::instance().create(IRoomLayouts::kClassName);
    // The cast gives null both when nothing was created and when the object is of another type, so
    // one test covers both.
    auto* layouts = dynamic_cast<IRoomLayouts*>(made.get());
    if (!layouts) {
        platform::log("FDLevelDocument: no room layouts to borrow room ", room, " from");
        return {};
    }
    return fromLayout(layouts->layout(room, 1));
}

std::string FDLevelDocument::fromLayout(const std::string& roomLayout) {
    pugi::xml_document room;
    // The root must be named "data" too: well-formed XML of another kind is turned away here.
    if (roomLayout.empty() || !room.load_string(roomLayout.c_str()) ||
        std::string_view(room.document_element().name()) != "data") {
        platform::log("FDLevelDocument: no room layout to make a level of");
        return {};
    }
    pugi::xml_document level;
    pugi::xml_node data = level.append_child("data");
    bool background = false;
    for (const pugi::xml_node& asset : room.document_element().children("asset")) {
        const std::string_view type = asset.attribute("type").value();
        // The room's first asset is its picture; of the rest only the objects come along.
        if (!background) {
            // Position decides, not type: an "it" asset that comes first becomes the picture and
            // is lost as an object.
            background = true;
            // The type is changed in place on the copy, which keeps the attribute order. An asset
            // without a type stays without one, as pugixml ignores a write to a missing attribute.
            data.append_copy(asset).attribute("type").set_value("bkg");
        } else if (type == "it") {
            data.append_copy(asset).attribute("type").set_value("fd");
        }
    }
    // A pugixml node is a handle, so attributes added to the by-value parameter still land in the
    // tree. They follow those already set, so the order of calls is the order in the text.
    auto place = [](pugi::xml_node a, int x, int y) {
        a.append_attribute("pX") = x;
        a.append_attribute("pY") = y;
        for (const char* one : {"sX", "sY", "alpha"}) a.append_attribute(one) = 1;
        a.append_attribute("rot") = 0;
        return a;
    };
    pugi::xml_node wood = data.append_child("asset");
    wood.append_attribute("type") = "bd";
    wood.append_attribute("name") = "wood";
    wood.append_attribute("w") = 1024;
    wood.append_attribute("h") = 768;
    // The same height as FDItem::kSideY, so the frame lines up with the halves.
    place(wood, 0, -84);
    pugi::xml_node skip = data.append_child("asset");
    skip.append_attribute("type") = "main_btn";
    skip.append_attribute("name") = "button_bg";
    skip.append_attribute("btnName") = "on_skip_memory";
    skip.append_attribute("adjustPos") = 0;
    place(skip, 398, 0);
    pugi::xml_node label = skip.append_child("btnText");
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"text", "Skip"},
                                     {"font", "_FrizQuadrataBold"},
                                     {"size", "22"},
                                     {"color", "0xffffff"},
                                     {"align", "center"},
                                     {"pX", "0"},
                                     {"pY", "13"},
                                     {"bold", ""},
                                     {"width", "1"},
                                     {"name", ""},
                                     {"adjustPos", "0"},
                                     {"active", "0"}})
        label.append_attribute(key) = value;
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, and without a declaration the text begins at
    // the data element.
    level.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}
