#include "platform/files/PngFileReader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform_sdl/support/TempFolder.h"

namespace {

using platform::PngFileReader;
namespace fs = std::filesystem;

// What SDL_image makes of the file, as 0xAARRGGBB pixels: the reference.
std::vector<uint32_t> throughSdl(const fs::path& file, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return {};
    width = argb->w, height = argb->h;
    std::vector<uint32_t> pixels(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy_n(row, width, pixels.begin() + std::ptrdiff_t(y) * width);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

// The art library's pictures read straight are the pixels SDL_image gives, to the byte.
TEST(PngFileReader, ReadsTheArtLibraryAsSdlImageDoes) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(GLOAMHALL_ASSETS_DIR) / "library"))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 100u);
    // A spread of them, and the largest (the torch's mask).
    std::vector<fs::path> sample;
    for (std::size_t i = 0; i < files.size(); i += 40) sample.push_back(files[i]);
    sample.push_back(*std::max_element(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return fs::file_size(a) < fs::file_size(b);
    }));
    for (const fs::path& file : sample) {
        SCOPED_TRACE(file.string());
        int sdlWidth = 0, sdlHeight = 0;
        const auto picture = PngFileReader::read(file.string());
        ASSERT_TRUE(picture);
        const auto reference = throughSdl(file, sdlWidth, sdlHeight);
        EXPECT_EQ(picture->width(), sdlWidth);
        EXPECT_EQ(picture->height(), sdlHeight);
        EXPECT_TRUE(picture->pixels() == reference);
    }
}

// The torch's mask, one dark colour but for its opening, is held as that opening alone: read a
// pixel at a time, and whole, it is the file's picture all the same.
TEST(PngFileReader, HoldsAPictureOfOneColourAsItsSmallPart) {
    const fs::path file = fs::path(GLOAMHALL_ASSETS_DIR) / "library" / "ui" / "maska_art.png";
    int width = 0, height = 0;
    const auto reference = throughSdl(file, width, height);
    ASSERT_FALSE(reference.empty());
    const auto picture = PngFileReader::read(file.string());
    ASSERT_TRUE(picture);
    const std::size_t whole = std::size_t(width) * height * sizeof(uint32_t);
    EXPECT_LE(picture->heldBytes() * 16, whole);
    ASSERT_TRUE(picture->keptPart());
    EXPECT_FALSE(picture->opaque());  // its opening
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 5)
            ASSERT_EQ(picture->getPixel32(x, y), reference[std::size_t(y) * width + x]) << x << "," << y;
    EXPECT_LE(picture->heldBytes() * 16, whole);  // reading pixels never read it whole
    EXPECT_TRUE(picture->pixels() == reference);
}

// Files of other kinds are left to SDL_image, untouched.
TEST(PngFileReader, LeavesOtherFilesToSdlImage) {
    testing_support::TempFolder temp;
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(rgb);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 10, 20, 30));
    ASSERT_EQ(IMG_SavePNG(rgb, (temp / "rgb.png").c_str()), 0);
    SDL_FreeSurface(rgb);
    temp.writeFile("broken.png", "\x89PNG\r\n\x1a\n not really");
    temp.writeFile("text.png", "not a picture at all");
    for (const char* name : {"rgb.png", "broken.png", "text.png", "missing.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PngFileReader::read((temp / name).string()));
    }
}

}  // namespace
