/*
 * Turns a room's text table into the asset document of one layout. get parses the table and
 * ofTable writes the backdrop, the items, then the remaining assets, asking where for each
 * position and labelOf for each item's label. A frenzy layout also draws on the normal layout
 * whose number it carries. A failure is logged and gives an empty string, never a partial
 * document.
 */
#include "HO/LayoutDocs.h"

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "HO/RoomTable.h"
#include "HO/RoomTables.h"
#include "platform/core/Log.h"

namespace {

using Line = RoomTable::Line;
using Layout = RoomTable::Layout;
using Point = std::pair<int, int>;

// The pointer leads into `table`, so it is good only while the table lives unchanged; null means
// there is no such layout.
const Layout* normalLayout(const RoomTable& table, int number) {
    for (const auto& l : table.layouts) {
        if (!l.frenzy && l.number == number) return &l;
    }
    return nullptr;
}

const Layout* frenzyLayout(const RoomTable& table) {
    for (const auto& l : table.layouts) {
        if (l.frenzy) return &l;
    }
    return nullptr;
}

// Where a line stands: its own position, or the spot it refers to, found first among the lines
// before it in its layout, then in layout 1.
std::optional<Point> where(const RoomTable& table, const Layout& layout, size_t index, int depth = 0) {
    const Line& line = layout.lines[index];
    if (!line.spot.refers)
        return line.spot.placed ? std::optional<Point>({line.spot.x, line.spot.y}) : std::nullopt;
    // A reference met at depth 9 has no spot, so a chain holds at most nine references. Each hop
    // goes to an earlier line or from another layout into layout 1, so chains cannot loop.
    if (depth > 8) return std::nullopt;
    // A reference that names no symbol means the line's own symbol, placed elsewhere.
    const std::string& symbol = line.spot.symbol.empty() ? line.symbol : line.spot.symbol;
    auto look = [&](const Layout& in, size_t before) -> std::optional<Point> {
        for (size_t i = 0; i < before; ++i) {
            if (in.lines[i].type != "label" && in.lines[i].symbol == symbol) {
                // The first match settles this search: if it has no spot, later lines are not
                // tried, though layout 1 still may be.
                auto base = where(table, in, i, depth + 1);
                if (!base) return std::nullopt;
                // Offsets that carry a spot past what a position holds leave it with no spot.
                const int64_t x = int64_t(base->first) + line.spot.x, y = int64_t(base->second) + line.spot.y;
                // Summed in 64 bits so that the sum itself cannot overflow. A base of 300, 200
                // with offsets 10, -5 gives 310, 195.
                if (x != int(x) || y != int(y)) return std::nullopt;
                return Point{int(x), int(y)};
            }
        }
        return std::nullopt;
    };
    if (auto found = look(layout, index)) return found;
    const Layout* first = normalLayout(table, 1);
    // Layout 1 is not searched again for its own lines, as that would let a line find itself or a
    // later one.
    return first && first != &layout ? look(*first, first->lines.size()) : std::nullopt;
}

// A symbol names one label within a room: the first one its lines write, else the default.
std::string labelOf(const RoomTable& table, const std::string& symbol) {
    for (const auto& layout : table.layouts) {
        for (const auto& line : layout.lines) {
            if (line.type == "it" && line.symbol == symbol && !line.label.empty()) return line.label;
        }
    }
    return LayoutDocs::defaultLabel(symbol);
}

class Writer {
public:
    Writer() : root_(doc_.append_child("data")) {}

    // A null `label` marks scenery; with a label the asset also gets its item name and starts with
    // `active` at 0.
    void asset(const std::string& type, const std::string& name, const std::string* label, Point at) {
        pugi::xml_node a = root_.append_child("asset");
        a.append_attribute("type") = type.c_str();
        a.append_attribute("name") = name.c_str();
        if (label) {
            a.append_attribute("item_name") = label->c_str();
            a.append_attribute("active") = "0";
        }
        a.append_attribute("pX") = at.first;
        a.append_attribute("pY") = at.second;
        for (const char* one : {"sX", "sY", "alpha"}) a.append_attribute(one) = "1";
        a.append_attribute("rot") = "0";
    }

    std::string text() const {
        std::ostringstream out;
        doc_.save(out, "", pugi::format_raw | pugi::format_no_declaration);
        return out.str();
    }

private:
    // Must stay declared before `root_`, whose initializer appends to it.
    pugi::xml_document doc_;
    pugi::xml_node root_;
};

std::string fail(int room, int layout, const std::string& why) {
    platform::log("LayoutDocs: room ", room, " layout ", layout, ": ", why);
    return {};
}

}  // namespace

// Keeps what stands before `_item_` and turns underscores into spaces: `red_ball_item_2` gives
// "red ball". Without that marker the whole symbol is used.
std::string LayoutDocs::defaultLabel(std::string_view symbol) {
    std::string stem(symbol.substr(0, symbol.find("_item_")));
    for (auto& c : stem) {
        if (c == '_') c = ' ';
    }
    return stem;
}

// Parses the table on each call. True promises only that the layout exists: get can still fail on
// a line without a spot.
bool LayoutDocs::has(int room, int layout) {
    const auto table = RoomTable::parse(RoomTables::text(room));
    return table && (layout == FRENZY ? frenzyLayout(*table) : normalLayout(*table, layout)) != nullptr;
}

std::string LayoutDocs::get(int room, int layout, bool spyglass) {
    const std::string_view text = RoomTables::text(room);
    if (text.empty()) return fail(room, layout, "no such room");
    std::string error;
    const auto table = RoomTable::parse(text, &error);
    if (!table) return fail(room, layout, error);
    return ofTable(*table, room, layout, spyglass);
}

std::string LayoutDocs::ofTable(const RoomTable& table, int room, int layout, bool spyglass) {
    const Layout* chosen = layout == FRENZY ? frenzyLayout(table) : normalLayout(table, layout);
    if (!chosen) return fail(room, layout, "no such layout");
    // A frenzy layout's number names the normal layout it shows, not itself.
    const Layout* source = chosen->frenzy ? normalLayout(table, chosen->number) : nullptr;
    if (chosen->frenzy && !source) return fail(room, layout, "the frenzy layout shows a layout there is not");

    Writer doc;
    // The backdrop takes its position from the chosen layout, even when a frenzy shows another
    // layout's items.
    doc.asset("bd", "deco_" + std::to_string(room) + "_0", nullptr, {chosen->bgX, chosen->bgY});
    auto emit = [&](const Layout& in, size_t i, const std::string& type, const std::string* label) {
        const auto at = where(table, in, i);
        // False makes the caller give up the whole document instead of leaving the asset out.
        if (!at) return false;
        doc.asset(type, in.lines[i].symbol, label, *at);
        return true;
    };
    // Label lines only carry text and are never drawn; torch-only lines appear only when
    // `spyglass` is set.
    auto shown = [&](const Line& line) { return line.type != "label" && (spyglass || !line.spyglassOnly); };
    // The items first: a frenzy layout's copies, then the pictures of the layout it shows.
    std::set<std::string> copies;
    for (size_t i = 0; i < chosen->lines.size(); ++i) {
        const Line& line = chosen->lines[i];
        if (line.type != "it" || !shown(line)) continue;
        const std::string label = labelOf(table, line.symbol);
        if (!emit(*chosen, i, "it", &label)) return fail(room, layout, line.symbol + " has no spot");
        // Remembered so that the second pass does not draw the same symbol again from the shown
        // layout.
        copies.insert(line.symbol);
    }
    if (source) {
        for (size_t i = 0; i < source->lines.size(); ++i) {
            const Line& line = source->lines[i];
            if (line.type != "it" || !shown(line) || copies.count(line.symbol)) continue;
            std::string label = labelOf(table, line.symbol);
            // A label line of the frenzy layout overrides the room's label for this picture; if
            // several match, the last wins.
            for (const auto& l : chosen->lines) {
                if (l.type == "label" && l.symbol == line.symbol) label = l.label;
            }
            // Written as `bd` rather than `it`, yet with a label, and placed by the shown layout's
            // own lines.
            if (!emit(*source, i, "bd", &label)) return fail(room, layout, line.symbol + " has no spot");
        }
    }
    // Then the overlays and gem spots, in their order.
    for (size_t i = 0; i < chosen->lines.size(); ++i) {
        // Only the chosen layout is read here, so a frenzy does not take over the overlays or gem
        // spots of the layout it shows.
        const Line& line = chosen->lines[i];
        if (line.type == "it" || !shown(line)) continue;
        if (!emit(*chosen, i, line.type, nullptr)) return fail(room, layout, line.symbol + " has no spot");
    }
    return doc.text();
}
