/*
 * Writes a level's asset document in code, so that levels differ only by their template arguments.
 * The constructor sets the object's name from N; prepareXml builds a pugixml tree of four assets
 * under one `data` node and leaves it as text in `_xmlA`.
 */
#pragma once
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "Games/SwapPuzzle.h"

// A swap-puzzle level: the backdrop (at `BackdropY`), picture `puzzleN` to cut, the frame and
// the Skip button. The picture's w and h are what its art was once drawn at; the cut follows the
// picture's real size.
template <int N, int BackdropY = -84>
class SwapPuzzleLevel : public SwapPuzzle {
public:
    static constexpr int kLevel = N;

    SwapPuzzleLevel() { name = "SwapPuzzle" + std::to_string(N); }

protected:
    void prepareXml() override {
        pugi::xml_document doc;
        pugi::xml_node data = doc.append_child("data");
        // Appends one asset at scale 1, full alpha and no rotation, and returns its node so that
        // the caller can add what only that kind of asset carries. It holds `data` by reference,
        // so it must not outlive this call.
        auto asset = [&data](const char* type, const std::string& symbol, int x, int y) {
            pugi::xml_node a = data.append_child("asset");
            a.append_attribute("type") = type;
            a.append_attribute("name") = symbol.c_str();
            a.append_attribute("pX") = x;
            a.append_attribute("pY") = y;
            for (const char* one : {"sX", "sY", "alpha"}) a.append_attribute(one) = 1;
            a.append_attribute("rot") = 0;
            return a;
        };
        asset("bd", "bg_puzzle", 0, BackdropY);
        // For N = 4 the symbol is `puzzle4`.
        pugi::xml_node picture = asset("b", "puzzle" + std::to_string(N), 0, 0);
        picture.append_attribute("w") = 1024;
        picture.append_attribute("h") = 768;
        asset("bd", "wood", 0, -84);
        pugi::xml_node skip = asset("main_btn", "button_bg", 398, 0);
        skip.append_attribute("btnName") = "on_skip_puzzle";
        skip.append_attribute("adjustPos") = 0;
        pugi::xml_node label = skip.append_child("btnText");
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"text", "Skip"},
                                         {"font", "_FrizQuadrataBold"},
                                         {"size", "22"},
                                         {"color", "0xFFFFFF"},
                                         {"align", "center"},
                                         {"width", "1"},
                                         {"pX", "0"},
                                         {"pY", "13"}})
            label.append_attribute(key) = value;
        std::ostringstream out;
        // Raw format without a declaration gives text with no added indents or line breaks that
        // starts at the `data` element.
        doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
        _xmlA = out.str();
    }
};
