// The generated interface art as a player reads it: the game writes its button labels in cream
// (0xFFFFCC) and white, which must stand out from every button at 4.5 : 1 or better.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
const fs::path kLibrary = fs::path(GLOAMHALL_ASSETS_DIR) / "library";

double linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The lightest row of the middle of a button (where its label sits), as relative luminance.
double labelBackground(SDL_Surface* pic) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_RGBA32, 0);
    double lightest = 0;
    for (int y = s->h * 3 / 10; y < s->h * 7 / 10; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        double sum = 0;
        int n = 0;
        for (int x = s->w / 4; x < s->w * 3 / 4; ++x, ++n) sum += luminance(row[x * 4], row[x * 4 + 1], row[x * 4 + 2]);
        lightest = std::max(lightest, sum / std::max(1, n));
    }
    SDL_FreeSurface(s);
    return lightest;
}

TEST(InterfaceArt, CreamLabelsReadOnEveryButton) {
    std::ifstream in(kLibrary / "manifest.json");
    const auto m = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(m.is_discarded());
    const double cream = luminance(0xff, 0xff, 0xcc);
    int buttons = 0;
    for (const auto& s : m["symbols"]) {
        if (s.value("art", "") != "button") continue;
        const std::string path = (kLibrary / s["source"].get<std::string>()).string();
        SDL_Surface* pic = IMG_Load(path.c_str());
        ASSERT_NE(pic, nullptr) << path;
        const double contrast = (cream + 0.05) / (labelBackground(pic) + 0.05);
        EXPECT_GE(contrast, 4.5) << s["name"];
        SDL_FreeSurface(pic);
        ++buttons;
    }
    EXPECT_GT(buttons, 10);
}

}  // namespace
