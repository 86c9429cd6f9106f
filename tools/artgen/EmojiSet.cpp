/*
 * Turns the object table into picture sources and draws those sources as cropped canvases. Loading
 * reads the table line by line, checks each source, and gathers the icon names in use, so that
 * just those SVG bodies are taken from the icon sets' JSON files. The drawing methods then wrap a
 * stored body in an SVG document, or open an SVG file, and pass it to one shared rasteriser. They
 * rely on the maps that loading fills, so loading comes first. Finished canvases go into one
 * cache, keyed by a string and a size and guarded by a mutex.
 */
#include "EmojiSet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iterator>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace artgen {

namespace {

// An SVG read into a size x size box (keeping its shape), as a canvas; empty when it does not
// parse. Closes the stream.
Canvas rasterise(SDL_RWops* rw, int size) {
    // The loader leaves the stream open, so it is closed here whether or not the picture parsed. A
    // null stream, as from a file that cannot be opened, ends as an empty canvas.
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) return {};
    // RGBA32 means the bytes lie in memory as r, g, b, a on either byte order, which the indexing
    // by x * 4 below depends on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return {};
    Canvas out(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch and not by width * 4, because a surface may pad its rows.
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            out.set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(surface);
    return out;
}

std::string hex(Rgba c) {
    // Seven characters and the terminating zero fill the buffer exactly. Alpha is dropped.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// "6b7f3a/a8d8ea": a body colour and a detail colour (a lighter body when there is none); a
// trailing "+" fills every opening of the shape, not only the small ones.
bool parseColours(std::string text, ObjectSource& s) {
    s.fillAllOpenings = text.ends_with("+");
    // The plus sign has to go before the length check: "6b7f3a/a8d8ea+" has 14 characters and is
    // accepted as 13.
    if (s.fillAllOpenings) text.pop_back();
    Rgba& body = s.body;
    Rgba& detail = s.detail;
    if (text.size() != 6 && text.size() != 13) return false;
    body = rgb(std::stoul(text.substr(0, 6), nullptr, 16));
    // The second colour starts at index 7, just past the separator at index 6.
    detail = text.size() == 13 ? rgb(std::stoul(text.substr(7, 6), nullptr, 16)) : mix(body, rgb(0xffffff), 0.5);
    return true;
}

// Paints the closed openings of a one-colour silhouette in the detail colour: small holes are
// the shape's inner lines and windows; big ones (the inside of a ring) stay open.
void fillOpenings(Canvas& pic, Rgba detail, bool all) {
    // Works in three steps: flood the open pixels reachable from the border as outside, collect
    // each remaining open area as a hole, then lay the detail colour under the picture where holes
    // are to be filled.
    const int w = pic.width(), h = pic.height();
    std::vector<int> region(static_cast<size_t>(w) * h, -1);  // -1 unvisited, 0 outside, >0 hole
    auto open = [&](int x, int y) { return pic.at(x, y).a < 128; };
    // Counts the solid pixels of the silhouette, the measure against which a hole is judged small
    // or big.
    int inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) inside += !open(x, y);
    std::vector<std::vector<int>> holes;
    std::deque<int> queue;
    // Breadth-first fill over the four direct neighbours, so an area does not leak through a
    // diagonal gap in an outline. A pixel is marked when it is queued, not when it is taken out,
    // which keeps it from being queued twice.
    auto flood = [&](int start, int id, std::vector<int>* members) {
        queue.assign(1, start);
        region[start] = id;
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            if (members) members->push_back(i);
            const int x = i % w, y = i / w;
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                const int j = n[1] * w + n[0];
                if (region[j] == -1 && open(n[0], n[1])) region[j] = id, queue.push_back(j);
            }
        }
    };
    // Outside areas can touch any of the four edges separately, so each open edge pixel not yet
    // reached starts its own flood with id 0.
    for (int x = 0; x < w; ++x) {
        for (int y : {0, h - 1})
            if (region[y * w + x] == -1 && open(x, y)) flood(y * w + x, 0, nullptr);
    }
    for (int y = 0; y < h; ++y) {
        for (int x : {0, w - 1})
            if (region[y * w + x] == -1 && open(x, y)) flood(y * w + x, 0, nullptr);
    }
    for (int i = 0; i < w * h; ++i) {
        if (region[i] != -1 || !open(i % w, i / w)) continue;
        holes.emplace_back();
        // The size is read after the new list is added, so hole ids start at 1 and stay apart from
        // the outside's 0. The pointer to the last list stays valid because the flood adds no
        // lists.
        flood(i, static_cast<int>(holes.size()), &holes.back());
    }
    Canvas under(w, h);
    for (const auto& hole : holes) {
        // A hole is filled when it has at most a twelfth of the solid area. With 1200 solid
        // pixels, a hole of 100 is filled and one of 101 stays open.
        if (!all && hole.size() * 12 > static_cast<size_t>(inside)) continue;
        for (int i : hole) {
            // One pixel wider, so the silhouette's smooth edge lies over the detail colour.
            const int x = i % w, y = i / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h) under.set(x + dx, y + dy, detail);
        }
    }
    // The silhouette is drawn last, over the detail colour, so the widened rim shows just through
    // its half-transparent edge pixels.
    under.draw(pic, 0, 0);
    pic = under;
}

// The JSON object that starts at `at` (a '{'), found by its braces outside strings.
std::string objectAt(const std::string& text, size_t at) {
    int depth = 0;
    bool inString = false;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and braces in the text after it are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return text.substr(at, i - at + 1);
        }
    }
    // The text ended before the braces balanced. The empty result does not parse as JSON, which a
    // caller can detect.
    return {};
}

// Where the object of a key starts (its '{'), the key in quotes followed by a colon, blanks
// allowed between; npos when there is none.
size_t objectOfKey(const std::string& text, const std::string& key) {
    const std::string quoted = "\"" + key + "\"";
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        size_t i = at + quoted.size();
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // The same quoted word can also occur as a value. Without a colon after it the search goes
        // on, as it does when the key's value is not an object.
        if (i >= text.size() || text[i] != ':') continue;
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && text[i] == '{') return i;
    }
    return std::string::npos;
}

// The icons of one Iconify set that the table names, read from its icons.json without parsing
// the whole of it (Fluent Emoji's is 100 MB): each icon's object is found by its key. An alias
// is followed to its parent. False (with a message) when the file or an icon is missing.
bool readIcons(const std::filesystem::path& file, const std::string& set, const std::set<std::string>& names,
               const std::function<void(const std::string&, std::string, int, int)>& keep) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "artgen: no %s pictures in %s (run `make deps`)\n", set.c_str(), file.string().c_str());
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t iconsAt = objectOfKey(text, "icons");
    if (iconsAt == std::string::npos) {
        std::fprintf(stderr, "artgen: %s is no Iconify set\n", file.string().c_str());
        return false;
    }
    const std::string icons = objectAt(text, iconsAt);
    // The rest of the set (its view box, its aliases) with the icons left out.
    const auto tail =
        nlohmann::json::parse(text.substr(0, iconsAt) + "{}" + text.substr(iconsAt + icons.size()), nullptr, false);
    // Width and height stand in for each other: a set that gives just a height of 128 counts as
    // 128 x 128. With neither, or when the tail does not parse, it is 16 x 16.
    const int setWidth = tail.is_discarded() ? 16 : tail.value("width", tail.value("height", 16));
    const int setHeight = tail.is_discarded() ? 16 : tail.value("height", setWidth);
    const auto aliases = tail.is_discarded() ? nlohmann::json::object() : tail.value("aliases", nlohmann::json::object());
    for (const auto& wanted : names) {
        std::string name = wanted;
        // One step is followed; an alias entry without a parent keeps its own name.
        if (aliases.contains(name)) name = aliases[name].value("parent", name);
        const size_t at = objectOfKey(icons, name);
        const auto icon =
            at == std::string::npos ? nlohmann::json() : nlohmann::json::parse(objectAt(icons, at), nullptr, false);
        // A name that was not found leaves a null value, which contains no body, and a broken
        // object is discarded, so both end in this message.
        if (icon.is_discarded() || !icon.contains("body")) {
            std::fprintf(stderr, "artgen: %s has no picture %s\n", set.c_str(), wanted.c_str());
            return false;
        }
        // The picture is handed over under the name the table used, not the parent's, so a later
        // lookup by the table's name finds it. An icon's own size goes before the set's.
        keep(wanted, icon["body"].get<std::string>(), icon.value("width", setWidth), icon.value("height", setHeight));
    }
    return true;
}

// Pictures from these sets bring their own colours, so the table's third column holds a finish for
// them, or "-" for none.
const std::set<std::string> kColourSets = {"fluent-emoji", "noto", "openmoji"};
const std::set<std::string> kFinishes = {"wood", "carved", "toy", "paper", "silver"};

}  // namespace

// Stops with false at the first problem, leaving what was read up to then in the maps. The folder
// is stored first because the check for a picture file looks in it.
bool EmojiSet::load(const std::filesystem::path& table, const std::filesystem::path& folder) {
    _folder = folder;
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "artgen: no Twemoji pictures in %s (run `make deps`)\n",
                     folder.string().c_str());
        return false;
    }
    std::ifstream in(table);
    if (!in) {
        std::fprintf(stderr, "artgen: cannot read the object table %s\n", table.string().c_str());
        return false;
    }
    std::string line;
    std::set<std::string> files, shapes;
    std::map<std::string, std::set<std::string>> colourNames;  // Iconify set -> its pictures
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string label, source, colours;
        // A line with fewer than three tab-separated fields is passed over without a message;
        // fields after the third are ignored.
        if (!std::getline(fields, label, '\t') || !std::getline(fields, source, '\t') ||
            !std::getline(fields, colours, '\t'))
            continue;
        ObjectSource s;
        s.key = source;
        if (const auto star = source.rfind('*'); star != std::string::npos) {
            // "name*3" gives three copies. A count that is no number reads as 0 and becomes 1, and
            // 9 becomes 4. The key set above keeps the suffix, while the name below is taken
            // without it.
            s.copies = std::clamp(std::atoi(source.c_str() + star + 1), 1, 4);
            source.resize(star);
        }
        const auto slash = source.find('/');
        // "noto/cat" splits into the set "noto" and the name "cat". A source without a slash has
        // an empty set and names an SVG file in the folder.
        s.name = slash == std::string::npos ? source : source.substr(slash + 1);
        const std::string set = slash == std::string::npos ? "" : source.substr(0, slash);
        bool known = true;
        if (colours != "-" && (set.empty() || kColourSets.count(set))) {
            s.finish = colours;
            known = kFinishes.count(colours) > 0;
        }
        // The empty branch lets an unknown finish fall through to the message below, without a
        // later branch setting the flag again.
        if (!known) {
        } else if (set.empty()) {
            known = exists(source);
            files.insert(source);
        } else if (kColourSets.count(set)) {
            s.kind = ObjectSource::Kind::Colour;
            s.set = set;
            colourNames[set].insert(s.name);
        } else if (set == "game-icons" || set == "drawn") {
            s.kind = set == "drawn" ? ObjectSource::Kind::Drawing : ObjectSource::Kind::Shape;
            known = parseColours(colours, s);
            if (s.kind == ObjectSource::Kind::Shape) shapes.insert(s.name);
        } else {
            known = false;
        }
        if (!known) {
            std::fprintf(stderr, "artgen: the object table's source %s (colours %s) for \"%s\" is unknown\n",
                         source.c_str(), colours.c_str(), label.c_str());
            return false;
        }
        // When a label occurs twice, the later line replaces the earlier one.
        _byLabel[label] = s;
    }
    _files.assign(files.begin(), files.end());
    for (const auto& [set, names] : colourNames) {
        const bool read = readIcons(folder.parent_path() / set / "icons.json", set, names,
                                    [&](const std::string& name, std::string body, int w, int h) {
                                        // This key has to match the one the colour drawing method
                                        // builds from set and name.
                                        _colourIcons[set + "/" + name] = Icon{std::move(body), w, h};
                                    });
        if (!read) return false;
    }
    // The shape file is needed just when the table names a shape, so a table without any loads
    // without it.
    if (shapes.empty()) return true;
    const auto iconsPath = folder.parent_path() / "game-icons" / "icons.json";
    std::ifstream iconsFile(iconsPath);
    // Exceptions are off, so a missing or broken file gives a discarded value and is reported
    // below.
    const auto icons = nlohmann::json::parse(iconsFile, nullptr, false);
    if (icons.is_discarded() || !icons.contains("icons")) {
        std::fprintf(stderr, "artgen: no Game-icons shapes in %s (run `make deps`)\n", iconsPath.string().c_str());
        return false;
    }
    _shapeViewBox = icons.value("width", 512);
    for (const auto& name : shapes) {
        if (!icons["icons"].contains(name)) {
            std::fprintf(stderr, "artgen: Game-icons has no shape %s\n", name.c_str());
            return false;
        }
        _shapeBodies[name] = icons["icons"][name].value("body", "");
    }
    return true;
}

std::optional<ObjectSource> EmojiSet::sourceFor(const std::string& symbol, const std::string& label) const {
    // Symbols and labels are looked up in the same map, and an entry for the symbol wins over one
    // for the label.
    auto it = _byLabel.find(symbol);
    if (it == _byLabel.end()) it = _byLabel.find(label);
    if (it == _byLabel.end()) return std::nullopt;
    return it->second;
}

bool EmojiSet::exists(const std::string& file) const {
    return std::filesystem::exists(_folder / (file + ".svg"));
}

Canvas EmojiSet::picture(const std::string& file, int size) const {
    {
        // The lock covers the lookup and, further down, the insertion, but not the slow drawing
        // between them. Two threads may therefore draw the same picture at once; the first one
        // stored stays in the cache.
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _cache.find({file, size});
        if (it != _cache.end()) return it->second;
    }
    const auto path = (_folder / (file + ".svg")).string();
    Canvas out = rasterise(SDL_RWFromFile(path.c_str(), "rb"), size);
    // A failure is not cached, so the next request tries again and prints the message again.
    if (out.empty()) {
        std::fprintf(stderr, "artgen: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return {};
    }
    // Cropping removes transparent margins, so the result can be smaller than the size asked for.
    out = out.cropped();
    std::lock_guard<std::mutex> lock(_mutex);
    _cache.emplace(std::make_pair(file, size), out);
    return out;
}

Canvas EmojiSet::shape(const ObjectSource& source, int size) const {
    // The colours and the fill flag belong to the key, since one shape can appear in the table in
    // several colourings.
    const std::string cacheKey =
        source.key + hex(source.body) + hex(source.detail) + (source.fillAllOpenings ? "+" : "");
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _cache.find({cacheKey, size});
        if (it != _cache.end()) return it->second;
    }
    auto body = _shapeBodies.find(source.name);
    if (body == _shapeBodies.end()) return {};
    std::string svg = body->second;
    // Each pass replaces the 12 letters of one occurrence. The loop ends because a hex colour
    // never contains the searched word.
    for (size_t at; (at = svg.find("currentColor")) != std::string::npos;) svg.replace(at, 12, hex(source.body));
    const std::string box = std::to_string(_shapeViewBox);
    svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + box + "\" height=\"" + box +
          "\" viewBox=\"0 0 " + box + " " + box + "\">" + svg + "</svg>";
    // The stream reads the string's own memory, so the string has to live until the rasteriser has
    // closed the stream.
    Canvas out = rasterise(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), size);
    if (out.empty()) {
        std::fprintf(stderr, "artgen: cannot draw the shape %s: %s\n", source.name.c_str(), IMG_GetError());
        return {};
    }
    out = out.cropped();
    // Filling comes after the crop, so the floods cover no empty margin, and before the insertion,
    // so the cache holds the finished picture.
    fillOpenings(out, source.detail, source.fillAllOpenings);
    std::lock_guard<std::mutex> lock(_mutex);
    _cache.emplace(std::make_pair(cacheKey, size), out);
    return out;
}

Canvas EmojiSet::colour(const ObjectSource& source, int size) const {
    // The finish is neither applied here nor part of the key, so table lines that differ just in
    // finish share one cached picture.
    const std::string cacheKey = source.set + "/" + source.name;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _cache.find({cacheKey, size});
        if (it != _cache.end()) return it->second;
    }
    auto icon = _colourIcons.find(cacheKey);
    if (icon == _colourIcons.end()) return {};
    // The icon's own width and height form the view box, so an icon that is not square keeps its
    // shape when fitted into the requested size.
    const std::string w = std::to_string(icon->second.width), h = std::to_string(icon->second.height);
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                            "\" viewBox=\"0 0 " + w + " " + h + "\">" + icon->second.body + "</svg>";
    Canvas out = rasterise(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), size);
    if (out.empty()) {
        std::fprintf(stderr, "artgen: cannot draw %s: %s\n", cacheKey.c_str(), IMG_GetError());
        return {};
    }
    out = out.cropped();
    std::lock_guard<std::mutex> lock(_mutex);
    _cache.emplace(std::make_pair(cacheKey, size), out);
    return out;
}

}  // namespace artgen
