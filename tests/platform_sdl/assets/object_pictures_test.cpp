// The generated object pictures: each fills its box (so hit squares and placement follow the
// object) and is drawn in full colour, as opaque and saturated as the art it comes from.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
const fs::path kLibrary = fs::path(GLOAMHALL_ASSETS_DIR) / "library";

struct Measure {
    double fillX = 0, fillY = 0;  // the drawn pixels' extent over the box, per side
    double opaque = 0;            // share of the drawn pixels drawn fully opaque
    double colourful = 0;         // share of the drawn pixels in a clear colour
};

Measure measure(SDL_Surface* pic) {
    Measure out;
    int x0 = pic->w, y0 = pic->h, x1 = -1, y1 = -1, drawn = 0, opaque = 0, solid = 0, colourful = 0;
    for (int y = 0; y < pic->h; ++y) {
        const auto* row = static_cast<const Uint8*>(pic->pixels) + y * pic->pitch;
        for (int x = 0; x < pic->w; ++x) {
            const Uint8 r = row[x * 4], g = row[x * 4 + 1], b = row[x * 4 + 2], a = row[x * 4 + 3];
            if (a < 32) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            ++drawn;
            opaque += a >= 250;
            if (a < 128) continue;  // the soft edge and the contact shadow
            ++solid;
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            if (hi >= 48 && hi - lo >= 0.12 * hi) ++colourful;
        }
    }
    if (drawn == 0) return out;
    out.fillX = (x1 - x0 + 1.0) / pic->w;
    out.fillY = (y1 - y0 + 1.0) / pic->h;
    out.opaque = static_cast<double>(opaque) / drawn;
    out.colourful = solid ? static_cast<double>(colourful) / solid : 0;
    return out;
}

TEST(ObjectPictures, FillTheirBoxesInFullColour) {
    std::ifstream in(kLibrary / "manifest.json");
    const auto m = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(m.is_discarded());
    int checked = 0;
    for (const auto& s : m["symbols"]) {
        const std::string art = s.value("art", "");
        if (art != "item" && art != "hud") continue;
        const std::string path = (kLibrary / s["source"].get<std::string>()).string();
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << path;
        SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const Measure got = measure(pic);
        SDL_FreeSurface(pic);
        const std::string name = s["name"];
        EXPECT_GE(got.fillX, 0.8) << name << " leaves its box empty across";
        EXPECT_GE(got.fillY, 0.8) << name << " leaves its box empty up and down";
        EXPECT_GE(got.opaque, 0.25) << name << " is faded";
        // Objects that are grey by nature (a skull, a knife) still carry some colour: a handle,
        // a shadow, a tint.
        EXPECT_GE(got.colourful, 0.1) << name << " is grey";
        ++checked;
    }
    EXPECT_GT(checked, 1300);
}

}  // namespace
