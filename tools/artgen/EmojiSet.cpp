#include "EmojiSet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace artgen {

namespace {

// An SVG read into a size x size box (keeping its shape), as a canvas; empty when it does not
// parse. Closes the stream.
Canvas rasterise(SDL_RWops* rw, int size) {
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) return {};
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return {};
    Canvas out(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            out.set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(surface);
    return out;
}

std::string hex(Rgba c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// "6b7f3a/a8d8ea": a body colour and a detail colour (a lighter body when there is none); a
// trailing "+" fills every opening of the shape, not only the small ones.
bool parseColours(std::string text, ObjectSource& s) {
    s.fillAllOpenings = text.ends_with("+");
    if (s.fillAllOpenings) text.pop_back();
    Rgba& body = s.body;
    Rgba& detail = s.detail;
    if (text.size() != 6 && text.size() != 13) return false;
    body = rgb(std::stoul(text.substr(0, 6), nullptr, 16));
    detail = text.size() == 13 ? rgb(std::stoul(text.substr(7, 6), nullptr, 16)) : mix(body, rgb(0xffffff), 0.5);
    return true;
}

// Paints the closed openings of a one-colour silhouette in the detail colour: small holes are
// the shape's inner lines and windows; big ones (the inside of a ring) stay open.
void fillOpenings(Canvas& pic, Rgba detail, bool all) {
    const int w = pic.width(), h = pic.height();
    std::vector<int> region(static_cast<size_t>(w) * h, -1);  // -1 unvisited, 0 outside, >0 hole
    auto open = [&](int x, int y) { return pic.at(x, y).a < 128; };
    int inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) inside += !open(x, y);
    std::vector<std::vector<int>> holes;
    std::deque<int> queue;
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
        flood(i, static_cast<int>(holes.size()), &holes.back());
    }
    Canvas under(w, h);
    for (const auto& hole : holes) {
        if (!all && hole.size() * 12 > static_cast<size_t>(inside)) continue;
        for (int i : hole) {
            // One pixel wider, so the silhouette's smooth edge lies over the detail colour.
            const int x = i % w, y = i / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h) under.set(x + dx, y + dy, detail);
        }
    }
    under.draw(pic, 0, 0);
    pic = under;
}

}  // namespace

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
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string label, source, colours;
        if (!std::getline(fields, label, '\t') || !std::getline(fields, source, '\t') ||
            !std::getline(fields, colours, '\t'))
            continue;
        ObjectSource s;
        s.key = source;
        const auto slash = source.find('/');
        s.name = slash == std::string::npos ? source : source.substr(slash + 1);
        const std::string set = slash == std::string::npos ? "" : source.substr(0, slash);
        bool known = true;
        if (set.empty()) {
            known = exists(source);
            files.insert(source);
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
        _byLabel[label] = s;
    }
    _files.assign(files.begin(), files.end());
    if (shapes.empty()) return true;
    const auto iconsPath = folder.parent_path() / "game-icons" / "icons.json";
    std::ifstream iconsFile(iconsPath);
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
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _cache.find({file, size});
        if (it != _cache.end()) return it->second;
    }
    const auto path = (_folder / (file + ".svg")).string();
    Canvas out = rasterise(SDL_RWFromFile(path.c_str(), "rb"), size);
    if (out.empty()) {
        std::fprintf(stderr, "artgen: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return {};
    }
    out = out.cropped();
    std::lock_guard<std::mutex> lock(_mutex);
    _cache.emplace(std::make_pair(file, size), out);
    return out;
}

Canvas EmojiSet::shape(const ObjectSource& source, int size) const {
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
    for (size_t at; (at = svg.find("currentColor")) != std::string::npos;) svg.replace(at, 12, hex(source.body));
    const std::string box = std::to_string(_shapeViewBox);
    svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + box + "\" height=\"" + box +
          "\" viewBox=\"0 0 " + box + " " + box + "\">" + svg + "</svg>";
    Canvas out = rasterise(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), size);
    if (out.empty()) {
        std::fprintf(stderr, "artgen: cannot draw the shape %s: %s\n", source.name.c_str(), IMG_GetError());
        return {};
    }
    out = out.cropped();
    fillOpenings(out, source.detail, source.fillAllOpenings);
    std::lock_guard<std::mutex> lock(_mutex);
    _cache.emplace(std::make_pair(cacheKey, size), out);
    return out;
}

}  // namespace artgen
