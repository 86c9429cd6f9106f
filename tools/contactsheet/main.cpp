// contactsheet: draws library symbols on a grid with their names, to review the art.
//
//   contactsheet --assets ASSETS --out sheet.png [--cell 140] [--cols 8] [--font F] NAME... | --file LIST
// A clip shows its first frame; a missing symbol shows a red cell.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../artgen/Canvas.h"

namespace fs = std::filesystem;
using artgen::Canvas;
using artgen::rgb;

namespace {

Canvas fromSurface(SDL_Surface* loaded) {
    Canvas out;
    if (!loaded) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return out;
    out = Canvas(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            out.set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets, out;
    int cell = 140, cols = 8;
    std::string font = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--assets")
            assets = value();
        else if (a == "--out")
            out = value();
        else if (a == "--cell")
            cell = std::stoi(value());
        else if (a == "--cols")
            cols = std::stoi(value());
        else if (a == "--font")
            font = value();
        else if (a == "--file") {
            std::ifstream list(value());
            for (std::string n; list >> n;) names.push_back(n);
        } else
            names.push_back(a);
    }
    if (assets.empty() || out.empty() || names.empty()) {
        std::fprintf(
            stderr,
            "usage: contactsheet --assets DIR --out PNG [--cell N] [--cols N] NAME... | --file LIST\n");
        return 2;
    }
    std::ifstream in(assets / "library/manifest.json");
    const auto manifest = nlohmann::json::parse(in, nullptr, false);
    if (manifest.is_discarded()) {
        std::fprintf(stderr, "contactsheet: no manifest in %s\n", assets.string().c_str());
        return 1;
    }
    SDL_Init(0);
    TTF_Init();
    TTF_Font* label = TTF_OpenFont(font.c_str(), 11);
    cols = std::min<int>(cols, static_cast<int>(names.size()));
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
        std::string file;
        for (const auto& s : manifest["symbols"]) {
            if (s.value("name", "") != names[i]) continue;
            file = s.value("source", "");
            if (s.value("kind", "") == "clip") file += "/1.png";
        }
        Canvas pic =
            file.empty() ? Canvas() : fromSurface(IMG_Load((assets / "library" / file).string().c_str()));
        if (pic.empty()) {
            sheet.fillRect(x + 2, y + 2, cell - 4, cell - 4, rgb(0xc02020));
            ++missing;
        } else {
            // Pictures that fit show at their own size; bigger ones are scaled down.
            const double s = std::min(1.0, (cell - 6.0) / std::max(pic.width(), pic.height()));
            const double w = pic.width() * s, h = pic.height() * s;
            sheet.draw(pic, x + (cell - w) / 2, y + (cell - h) / 2, w, h);
        }
        if (label) {
            SDL_Surface* t = TTF_RenderUTF8_Blended(label, names[i].c_str(), SDL_Color{240, 240, 240, 255});
            Canvas text = fromSurface(t);
            const double s = std::min(1.0, (cell - 4.0) / std::max(1, text.width()));
            sheet.draw(text, x + 2, y + cell + 1, text.width() * s, text.height() * s);
        }
    }
    if (label) TTF_CloseFont(label);
    TTF_Quit();
    const bool ok = sheet.savePng(out.string());
    SDL_Quit();
    std::printf("contact sheet: %zu symbols, %d missing -> %s\n", names.size(), missing,
                out.string().c_str());
    return ok && missing == 0 ? 0 : 1;
}
