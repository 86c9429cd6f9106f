// contactsheet: draws library symbols on a grid with their names, to review the art.
//
//   contactsheet --assets ASSETS --out sheet.png [--cell 140] [--cols 8] [--font F] NAME... | --file LIST
//   contactsheet --assets ASSETS --out room.png --room N [--seed S]
//   contactsheet --assets ASSETS --out room.png --room N --layout 1|2|3 [--spyglass]
// A clip shows its first frame, a container its parts put together, a button its states side by
// side; a missing symbol shows a red cell. --room draws room N as the stage shows it (rows 84 to
// 592) with its own objects dropped at random over it, to judge whether they can be found; with
// --layout it draws the room's layout document instead (3: the frenzy layout).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "../artgen/Canvas.h"
#include "HO/LayoutDocs.h"

namespace fs = std::filesystem;
using artgen::Canvas;
using artgen::rgb;

namespace {

// Takes ownership of the loaded surface and frees it on each path, so a caller must not touch it
// afterwards. Null is accepted and gives an empty canvas, which lets the result of an image load
// or a text render be passed in unchecked.
Canvas fromSurface(SDL_Surface* loaded) {
    Canvas out;
    if (!loaded) return out;
    // RGBA32 means the bytes lie in the order R, G, B, A in memory on any machine, which is what
    // the byte indexing below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return out;
    out = Canvas(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, not by width times four, because SDL may pad the end of a
        // row.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            out.set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(s);
    return out;
}

// The source is relative to the library folder. A file that can't be loaded comes back as an empty
// canvas, so callers test empty() to notice it.
Canvas load(const fs::path& assets, const std::string& source) {
    return fromSurface(IMG_Load((assets / "library" / source).string().c_str()));
}

// Linear search in which the first of several equal names wins. The pointer leads into the
// manifest itself, so it is good only while that object lives unchanged.
const nlohmann::json* find(const nlohmann::json& manifest, const std::string& name) {
    for (const auto& s : manifest["symbols"]) {
        if (s.value("name", "") == name) return &s;
    }
    return nullptr;
}

// A symbol as one picture: a picture or a clip's first frame; a container's parts drawn at their
// places (from the container's own origin, grown to hold them all); a button's states in a row.
Canvas symbolPicture(const fs::path& assets, const nlohmann::json& manifest, const std::string& name) {
    const nlohmann::json* s = find(manifest, name);
    if (!s) return {};
    const std::string kind = s->value("kind", "");
    if (kind == "picture") return load(assets, s->value("source", ""));
    // A clip's source is a folder, and its first frame is numbered from 1.
    if (kind == "clip") return load(assets, s->value("source", "") + "/1.png");
    std::vector<std::pair<Canvas, std::pair<int, int>>> parts;
    if (kind == "container") {
        for (const auto& part : (*s)["parts"])
            parts.push_back({symbolPicture(assets, manifest, part.value("symbol", "")),
                             {part.value("x", 0), part.value("y", 0)}});
    } else if (kind == "button") {
        int x = 0;
        for (const char* state : {"up", "over", "down"}) {
            const std::string of = (*s)["states"].value(state, "");
            if (of.empty()) continue;
            Canvas pic = symbolPicture(assets, manifest, of);
            parts.push_back({pic, {x, 0}});
            // Leaves 8 pixels between states: widths of 50 and 60 put the second state at 58 and a
            // third at 126.
            x += pic.width() + 8;
        }
    }
    if (parts.empty()) return {};
    // The box starts at the origin, so the origin stays inside it. A lone part 50 wide at x = -20
    // gives x0 = -20 and x1 = 30, a canvas 50 wide with the part drawn at 0; at x = 30 it gives a
    // canvas 80 wide with 30 blank columns on the left.
    int x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    for (const auto& [pic, at] : parts) {
        // One missing part empties the whole symbol, so it gets reported instead of being drawn
        // incomplete.
        if (pic.empty()) return {};
        x0 = std::min(x0, at.first), y0 = std::min(y0, at.second);
        x1 = std::max(x1, at.first + pic.width()), y1 = std::max(y1, at.second + pic.height());
    }
    Canvas out(x1 - x0, y1 - y0);
    for (const auto& [pic, at] : parts) out.draw(pic, at.first - x0, at.second - y0);
    return out;
}

// Room N as the stage shows it, with the objects named by its number dropped at random, apart.
int roomSheet(const fs::path& assets, const nlohmann::json& manifest, int n, unsigned seed,
              const fs::path& out) {
    const std::string deco = "deco_" + std::to_string(n) + "_0";
    const nlohmann::json* entry = find(manifest, deco);
    Canvas room = entry ? load(assets, entry->value("source", "")) : Canvas();
    if (room.empty()) {
        std::fprintf(stderr, "contactsheet: no room %d\n", n);
        return 1;
    }
    const int top = 84, bottom = 592;
    Canvas sheet(room.width(), bottom - top);
    // The negative offset pushes the top 84 rows off the sheet, leaving 508 rows of the room.
    sheet.draw(room, 0, -top);
    const std::string own = "_item_" + std::to_string(n);
    std::vector<std::array<int, 4>> placed;
    // Unsigned arithmetic wraps by definition, so a given seed with the same manifest and pictures
    // repeats the same arrangement.
    unsigned state = seed * 2654435761u + 1;
    auto next = [&](int span) {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat quickly in this kind of generator. The
        // result runs from 0 to span - 1; a picture as large as the sheet or larger gives a span
        // of 0 or less, which is raised to 1 and so yields 0.
        return static_cast<int>((state >> 8) % static_cast<unsigned>(std::max(1, span)));
    };
    int count = 0;
    for (const auto& s : manifest["symbols"]) {
        const std::string name = s.value("name", "");
        // The match is on the end of the name, underscore included, so room 1 does not pick up
        // names ending in _item_11.
        if (s.value("art", "") != "item" || !name.ends_with(own) || s.contains("group")) continue;
        Canvas pic = load(assets, s.value("source", ""));
        if (pic.empty()) continue;
        for (int attempt = 0; attempt < 60; ++attempt) {
            const int x = next(sheet.width() - pic.width()), y = next(sheet.height() - pic.height());
            bool apart = true;
            for (const auto& r : placed) {
                // Placed boxes are left, top, right, bottom, with right and bottom exclusive, so
                // touching edges count as apart: a picture 50 wide at x = 50 clears a box starting
                // at 100. Whole picture boxes are compared, transparent margins included.
                apart =
                    apart && (x + pic.width() <= r[0] || r[2] <= x || y + pic.height() <= r[1] || r[3] <= y);
            }
            // The sixtieth try is accepted even if it overlaps, so a crowded room still shows each
            // object that loaded.
            if (!apart && attempt < 59) continue;
            sheet.draw(pic, x, y);
            placed.push_back({x, y, x + pic.width(), y + pic.height()});
            ++count;
            break;
        }
    }
    const bool ok = sheet.savePng(out.string());
    std::printf("room %d: %d objects dropped -> %s\n", n, count, out.string().c_str());
    return ok ? 0 : 1;
}

// Room N's layout document as the stage shows it, every asset in document order.
int layoutSheet(const fs::path& assets, const nlohmann::json& manifest, int n, int layout, bool spyglass,
                const fs::path& out) {
    pugi::xml_document doc;
    // Text that doesn't parse and a data element with no children are both treated as no layout.
    // The parser keeps its own copy of the text, so the temporary string may go.
    if (!doc.load_string(LayoutDocs::get(n, layout, spyglass).c_str()) || !doc.child("data").first_child()) {
        std::fprintf(stderr, "contactsheet: room %d has no layout %d\n", n, layout);
        return 1;
    }
    const int top = 84, bottom = 592;
    Canvas sheet(1024, bottom - top, rgb(0x000000));
    int count = 0;
    for (const auto& asset : doc.child("data").children("asset")) {
        Canvas pic = symbolPicture(assets, manifest, asset.attribute("name").as_string());
        // A missing picture is named on stderr and skipped; it does not change the exit code.
        if (pic.empty()) {
            std::fprintf(stderr, "contactsheet: no picture %s\n", asset.attribute("name").as_string());
            continue;
        }
        // Positions are in stage rows, so a pY of 100 lands on sheet row 16. Later assets cover
        // earlier ones.
        sheet.draw(pic, asset.attribute("pX").as_int(), asset.attribute("pY").as_int() - top);
        ++count;
    }
    const bool ok = sheet.savePng(out.string());
    std::printf("room %d layout %d: %d assets -> %s\n", n, layout, count, out.string().c_str());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets, out;
    int cell = 140, cols = 8;
    std::string font = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    std::vector<std::string> names;
    int room = 0, layout = 0;
    bool spyglass = false;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances i past the value so the loop doesn't read it as a name. At the end of the
        // arguments it gives an empty string.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--assets")
            assets = value();
        else if (a == "--out")
            out = value();
        else if (a == "--cell")
            cell = std::stoi(value());
        else if (a == "--cols")
            cols = std::stoi(value());
        else if (a == "--room")
            room = std::stoi(value());
        else if (a == "--layout")
            layout = std::stoi(value());
        else if (a == "--spyglass")
            spyglass = true;
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::stoul(value()));
        else if (a == "--font")
            font = value();
        else if (a == "--file") {
            std::ifstream list(value());
            // Splits on any whitespace, so a line may hold several names, and adds them after
            // names already given.
            for (std::string n; list >> n;) names.push_back(n);
        } else
            names.push_back(a);
    }
    if (assets.empty() || out.empty() || (names.empty() && room == 0)) {
        std::fprintf(
            stderr,
            "usage: contactsheet --assets DIR --out PNG [--cell N] [--cols N] NAME... | --file LIST\n"
            "       contactsheet --assets DIR --out PNG --room N [--seed S]\n"
            "       contactsheet --assets DIR --out PNG --room N --layout 1|2|3 [--spyglass]\n");
        return 2;
    }
    std::ifstream in(assets / "library/manifest.json");
    // With exceptions turned off, a missing file and broken JSON both end as a discarded value,
    // tested next.
    const auto manifest = nlohmann::json::parse(in, nullptr, false);
    if (manifest.is_discarded()) {
        std::fprintf(stderr, "contactsheet: no manifest in %s\n", assets.string().c_str());
        return 1;
    }
    SDL_Init(0);
    if (room > 0) {
        const int rc = layout > 0 ? layoutSheet(assets, manifest, room, layout, spyglass, out)
                                  : roomSheet(assets, manifest, room, seed, out);
        SDL_Quit();
        return rc;
    }
    TTF_Init();
    TTF_Font* label = TTF_OpenFont(font.c_str(), 11);
    // Fewer names than columns narrow the sheet, so no empty columns are drawn.
    cols = std::min<int>(cols, static_cast<int>(names.size()));
    // Rounds up: 10 names in 8 columns give (10 + 7) / 8 = 2 rows, each a cell plus a 16-pixel
    // label strip.
    const int rows = (static_cast<int>(names.size()) + cols - 1) / cols, labelH = 16;
    Canvas sheet(cols * cell, rows * (cell + labelH), rgb(0x2b2b2b));
    int missing = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const int x = static_cast<int>(i % cols) * cell, y = static_cast<int>(i / cols) * (cell + labelH);
        // Checkerboard behind each picture, so transparency shows.
        for (int cy = 0; cy < cell; cy += 10) {
            for (int cx = 0; cx < cell; cx += 10) {
                sheet.fillRect(x + cx, y + cy, 10, 10, ((cx + cy) / 10) % 2 ? rgb(0x9a9a9a) : rgb(0xb8b8b8));
            }
        }
        Canvas pic = symbolPicture(assets, manifest, names[i]);
        if (pic.empty()) {
            sheet.fillRect(x + 2, y + 2, cell - 4, cell - 4, rgb(0xc02020));
            ++missing;
        } else {
            // Pictures that fit show at their own size; bigger ones are scaled down.
            const double s = std::min(1.0, (cell - 6.0) / std::max(pic.width(), pic.height()));
            const double w = pic.width() * s, h = pic.height() * s;
            sheet.draw(pic, x + (cell - w) / 2, y + (cell - h) / 2, w, h);
        }
        // A font that can't be opened leaves label null, and the sheet is then drawn without
        // names.
        if (label) {
            SDL_Surface* t = TTF_RenderUTF8_Blended(label, names[i].c_str(), SDL_Color{240, 240, 240, 255});
            Canvas text = fromSurface(t);
            // Long names shrink to the cell's width. The max avoids dividing by zero when the text
            // could not be rendered.
            const double s = std::min(1.0, (cell - 4.0) / std::max(1, text.width()));
            sheet.draw(text, x + 2, y + cell + 1, text.width() * s, text.height() * s);
        }
    }
    // The font has to be closed before TTF_Quit shuts the library down.
    if (label) TTF_CloseFont(label);
    TTF_Quit();
    const bool ok = sheet.savePng(out.string());
    SDL_Quit();
    std::printf("contact sheet: %zu symbols, %d missing -> %s\n", names.size(), missing,
                out.string().c_str());
    // A red cell also fails the run, though the sheet is still written, so a script can detect
    // missing symbols.
    return ok && missing == 0 ? 0 : 1;
}
