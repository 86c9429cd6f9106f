/*
 * Reads a room table's text into a RoomTable, line by line. Each line is cut into words, its first
 * word picks the kind, and the rest must match that kind's form to the last word. A layout line
 * opens a layout, and the asset lines after it go into the one opened last, so their order in the
 * text matters. The first bad line ends the reading with no table at all.
 */
#include "HO/RoomTable.h"

#include <charconv>

namespace {

// A line's words: blanks part them, double quotes hold a label with blanks, "#" ends the line.
std::vector<std::string> words(std::string_view line, bool& ok) {
    std::vector<std::string> out;
    size_t i = 0;
    ok = true;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Only a "#" at the start of a word gets here; inside a word or a quoted label it is
            // an ordinary character.
            break;
        } else if (c == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return ok = false, out;
            // The opening quote stays on the word as a mark, so that parse can tell a label from a
            // bare word; the closing one is dropped.
            out.emplace_back("\"" + std::string(line.substr(i + 1, end - i - 1)));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            out.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// The whole word must be a number that fits an int: "-12" passes, while "12px", "+5" and an empty
// word fail.
bool number(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "X Y" (either may be "?") or "=[SYMBOL][@DX,DY]"; `used` tells how many words it took.
bool spot(const std::vector<std::string>& w, size_t at, RoomTable::Spot& out, size_t& used) {
    if (at >= w.size()) return false;
    if (w[at].starts_with('=')) {
        std::string_view ref = std::string_view(w[at]).substr(1);
        out.refers = true;
        const size_t shift = ref.find('@');
        // "=lamp@5,-3" gives symbol lamp, x 5, y -3; "=@4,2" leaves the symbol empty, and "=lamp"
        // keeps the offset at 0,0.
        out.symbol = std::string(ref.substr(0, shift));
        if (shift != std::string_view::npos) {
            const std::string_view offset = ref.substr(shift + 1);
            const size_t comma = offset.find(',');
            if (comma == std::string_view::npos || !number(offset.substr(0, comma), out.x) ||
                !number(offset.substr(comma + 1), out.y))
                return false;
        }
        used = 1;
        return true;
    }
    if (at + 1 >= w.size()) return false;
    for (int k = 0; k < 2; ++k) {
        int& v = k == 0 ? out.x : out.y;
        // A "?" leaves its coordinate at 0 and marks the whole spot unplaced, yet the other is
        // still read: "120 ?" gives x 120, y 0.
        if (w[at + k] == "?")
            out.placed = false;
        else if (!number(w[at + k], v))
            return false;
    }
    used = 2;
    return true;
}

}  // namespace

std::optional<RoomTable> RoomTable::parse(std::string_view text, std::string* error) {
    RoomTable table;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::optional<RoomTable> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a newline is read too, and then the empty text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        bool ok = true;
        const auto w = words(raw, ok);
        if (!ok) return fail("a label without its closing quote");
        if (w.empty()) continue;
        const std::string& head = w[0];
        if (head == "room") {
            if (w.size() != 2 || !number(w[1], table.room)) return fail("room wants its number");
        } else if (head == "layout" || head == "frenzy") {
            Layout layout;
            layout.frenzy = head == "frenzy";
            if (w.size() != 5 || !number(w[1], layout.number) || w[2] != "bg" || !number(w[3], layout.bgX) ||
                !number(w[4], layout.bgY))
                return fail(head + " wants: " + head + " N bg X Y");
            table.layouts.push_back(std::move(layout));
        } else if (head == "it" || head == "bd" || head == "gem" || head == "label") {
            if (table.layouts.empty()) return fail("an asset before its layout");
            if (w.size() < 2) return fail("an asset without its symbol");
            Line line;
            line.type = head;
            line.symbol = w[1];
            size_t at = 2;
            // The label is optional and shifts the words after it: in `it hat "top hat" 10 20 spy`
            // the spot starts at word 3, otherwise at word 2.
            if (at < w.size() && w[at].starts_with('"')) line.label = w[at++].substr(1);
            if (head == "label") {
                if (line.label.empty() || at != w.size()) return fail("label wants: label SYMBOL \"LABEL\"");
            } else {
                size_t used = 0;
                if (!spot(w, at, line.spot, used)) return fail("a spot is \"X Y\" or \"=[SYMBOL][@DX,DY]\"");
                at += used;
                if (at < w.size() && w[at] == "spy") line.spyglassOnly = true, ++at;
                if (at != w.size()) return fail("unknown words after the spot");
            }
            table.layouts.back().lines.push_back(std::move(line));
        } else {
            return fail("unknown line \"" + head + "\"");
        }
    }
    // The room line may stand anywhere, so its absence shows only here, where the number is still
    // 0.
    if (table.room <= 0) return fail("no room number");
    return table;
}
