// The generated sounds, fonts and pictures open with the libraries the game plays and draws them
// with.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace {

namespace fs = std::filesystem;
const fs::path kLibrary = fs::path(GLOAMHALL_ASSETS_DIR) / "library";

// The last argument turns exceptions off: a missing or broken manifest gives a discarded value, so
// callers must check is_discarded before reading symbols.
nlohmann::json manifest() {
    std::ifstream in(kLibrary / "manifest.json");
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(GeneratedMedia, SoundsAndFontsOpen) {
    const auto m = manifest();
    ASSERT_FALSE(m.is_discarded());
    ASSERT_EQ(TTF_Init(), 0);
    for (const auto& s : m["symbols"]) {
        const std::string path = (kLibrary / s.value("source", "")).string();
        if (s["kind"] == "sound") {
            SDL_AudioSpec spec;
            Uint8* data = nullptr;
            Uint32 length = 0;
            ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &data, &length), nullptr)
                << path << ": " << SDL_GetError();
            EXPECT_GT(length, 0u);
            SDL_FreeWAV(data);
        }
        if (s["kind"] == "font") {
            TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
            EXPECT_NE(font, nullptr) << path;
            // SDL_ttf wants fonts closed before TTF_Quit, so each one is closed inside the loop.
            if (font) TTF_CloseFont(font);
        }
    }
    TTF_Quit();
}

// One picture of every drawing style decodes to the size the manifest gives.
TEST(GeneratedMedia, OnePictureOfEveryStyleDecodes) {
    const auto m = manifest();
    ASSERT_FALSE(m.is_discarded());
    std::set<std::string> seen;
    for (const auto& s : m["symbols"]) {
        // insert reports false for a style already seen, so only the first picture of each is
        // decoded. The kind is tested first, which keeps the styles of other symbols out of the
        // set.
        if (s["kind"] != "picture" || !seen.insert(s.value("art", "")).second) continue;
        const std::string path = (kLibrary / s["source"].get<std::string>()).string();
        SDL_Surface* pic = IMG_Load(path.c_str());
        ASSERT_NE(pic, nullptr) << path << ": " << IMG_GetError();
        EXPECT_EQ(pic->w, s["width"].get<int>()) << path;
        EXPECT_EQ(pic->h, s["height"].get<int>()) << path;
        SDL_FreeSurface(pic);
    }
    // Without this, a manifest with few or no pictures would pass, as the loop would have nothing
    // to fail on.
    EXPECT_GT(seen.size(), 40u);
}

}  // namespace
