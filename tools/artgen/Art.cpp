/*
 * Picks a painter for each manifest entry and holds what the painters share: fitted emoji, text,
 * rooms painted once, and notes on clutter. paintPicture tests the styles it knows by name, then
 * asks the map, room-like and interface painters in turn until one returns a canvas with something
 * in it. One mutex covers the font work and another the room maps and notes. The symbols and size
 * classes have no lock, so they must be set before painting is spread over threads.
 */
#include "Art.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace artgen {

Art::Art(const EmojiSet& emoji, std::string badgeFont) : _emoji(emoji), _fontPath(std::move(badgeFont)) {}
Art::~Art() = default;

Canvas Art::emojiFitted(const std::string& file, int w, int h, double margin) const {
    Canvas pic = _emoji.picture(file, 256);
    if (pic.empty()) return {};
    Canvas out(w, h);
    // The margin is taken off both sides: 0.06 of a 100 x 100 box leaves 88 x 88. A 256 x 128
    // picture is then scaled by 0.34375 to 88 x 44 and drawn at (6, 28).
    const double bw = w * (1 - 2 * margin), bh = h * (1 - 2 * margin);
    const double s = std::min(bw / pic.width(), bh / pic.height());
    const double dw = pic.width() * s, dh = pic.height() * s;
    out.draw(pic, (w - dw) / 2, (h - dh) / 2, dw, dh);
    return out;
}

Canvas Art::text(const std::string& line, int px, Rgba c) const {
    // Held through opening, rendering and closing, because SDL_ttf works on shared library state.
    std::lock_guard<std::mutex> lock(_textMutex);
    TTF_Font* font = TTF_OpenFont(_fontPath.c_str(), px);
    if (!font) {
        std::fprintf(stderr, "artgen: cannot open the font %s: %s\n", _fontPath.c_str(), TTF_GetError());
        return {};
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    TTF_CloseFont(font);
    if (!rendered) return {};
    // RGBA32 means bytes in the order r, g, b, a on every machine, which the copy below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return {};
    Canvas out(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which can be more than four times the width.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            out.set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(s);
    // Trimmed to the drawn pixels, so the height follows the letters and not px.
    return out.cropped();
}

// One flag for each room lets different rooms be painted at once. A painter must not ask for its
// own room, as it would wait for itself.
struct Art::RoomSlot {
    std::once_flag once;
    Canvas canvas;
};

const Canvas& Art::room(int n) const {
    std::shared_ptr<RoomSlot> slot;
    {
        // Locked only while the slot is found: painting under it would hold up other rooms, and a
        // painter calling noteClutter or notePlaces would deadlock.
        std::lock_guard<std::mutex> lock(_roomMutex);
        auto& entry = _rooms[n];
        if (!entry) entry = std::make_shared<RoomSlot>();
        slot = entry;
    }
    // Painted once; a second asker waits for the first.
    std::call_once(slot->once, [&] { slot->canvas = paintRoom(n, *this); });
    // The map keeps its slots as long as Art lives, so the reference outlasts the local pointer.
    return slot->canvas;
}

void Art::noteClutter(int room, std::vector<std::string> symbols,
                      std::map<std::string, std::pair<double, double>> sizes) const {
    std::lock_guard<std::mutex> lock(_roomMutex);
    _clutter[room] = std::move(symbols);
    _clutterSizes[room] = std::move(sizes);
}

std::map<int, std::map<std::string, std::pair<double, double>>> Art::clutterSizes() const {
    std::lock_guard<std::mutex> lock(_roomMutex);
    return _clutterSizes;
}

std::map<int, std::vector<std::string>> Art::clutter() const {
    std::lock_guard<std::mutex> lock(_roomMutex);
    return _clutter;
}

void Art::notePlaces(int room, json places) const {
    std::lock_guard<std::mutex> lock(_roomMutex);
    _places[room] = std::move(places);
}

std::map<int, json> Art::places() const {
    std::lock_guard<std::mutex> lock(_roomMutex);
    return _places;
}

int roomOfObject(const std::string& symbol, const Art& art) {
    // The number that ends its name first: an object some other room also lists is still that
    // room's own.
    if (const auto at = symbol.rfind("_item_"); at != std::string::npos) {
        const std::string digits = symbol.substr(at + 6);
        // At most two digits, so stoi cannot overflow. "lamp_item_07" gives room 7; "lamp_item_18"
        // is out of range and goes on to the object lists.
        if (!digits.empty() && digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos) {
            const int n = std::stoi(digits);
            if (n >= 1 && n <= 17) return n;
        }
    }
    for (const auto& s : art.symbols()) {
        if (s.value("art", "") != "room" || !s.contains("objects")) continue;
        for (const auto& o : s["objects"])
            if (o.get<std::string>() == symbol) return s.value("room", 0);
    }
    return 0;
}

std::pair<double, double> Art::sizeRange(const json& object) const {
    const auto at = _sizeClasses.find(object.value("size", ""));
    // {0, 0} for an unknown class or a malformed range makes sizeAt return 0 as well.
    if (at == _sizeClasses.end() || !at->is_array() || at->size() != 2) return {0, 0};
    return {(*at)[0].get<double>(), (*at)[1].get<double>()};
}

double Art::sizeAt(const json& object, double depth) const {
    const auto [lo, hi] = sizeRange(object);
    // A range of 40 to 100 at depth 0.25 gives 55; depths beyond 0 and 1 take the nearer end.
    return lo + (hi - lo) * std::clamp(depth, 0.0, 1.0);
}

Canvas paintPicture(const json& e, const Art& art) {
    const std::string style = e.value("art", "");
    const int w = e.value("width", 0), h = e.value("height", 0);
    const std::string name = e.contains("name") ? e["name"].get<std::string>() : e.value("path", "");
    if (style == "item") {
        // Each object in its own room's light, as that room's clutter is.
        Canvas pic = paintItem(e, art, w, h, name);
        const int room = roomOfObject(name, art);
        // Room 0 means that none was found, and the picture keeps its own colours.
        return room > 0 && !pic.empty() ? inRoomLight(std::move(pic), room) : pic;
    }
    if (style == "hud") return paintItem(e, art, w, h, e.value("of", ""));
    if (style == "gem") return paintGem(e.value("n", 1), w, h);
    if (style == "stamp") return paintStamp(e, art);
    if (style == "tie") return paintTie(e);
    if (style == "foreground") return paintForeground(e, art);
    if (style == "room") return art.room(e.value("room", 1));
    Canvas map = paintMapArt(style, e, art);
    if (!map.empty()) return map;
    Canvas room = paintRoomLike(style, e, art);
    if (!room.empty()) return room;
    Canvas ui = paintInterface(style, e, art);
    if (ui.empty())
        std::fprintf(stderr, "artgen: no painter for %s (style \"%s\")\n", name.c_str(), style.c_str());
    return ui;
}

Canvas paintClipFrame(const json& e, int frame, const Art& art) {
    Canvas c = paintMapClip(e.value("art", ""), e, frame, art);
    // The map painter goes first, so it wins any style that both can paint.
    if (c.empty()) c = paintClip(e.value("art", ""), e, frame, art);
    if (c.empty()) std::fprintf(stderr, "artgen: no painter for the clip %s\n", e.value("name", "").c_str());
    return c;
}

}  // namespace artgen
