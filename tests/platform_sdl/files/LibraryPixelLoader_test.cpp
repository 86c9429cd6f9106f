/*
 * Follows art from a manifest to pixels: one-colour PNGs are written to a temporary folder, the
 * runtime's library is connected to them, and pictures are asked for by symbol name. Clip frames
 * are numbered files in the clip's folder, counted from 1. A picture whose file is missing keeps
 * its size without pixels, while a missing manifest leaves the library empty. Sound names resolve
 * to full paths, or to an empty string when refused. Results read ahead on the worker arrive
 * through the runtime's queue, which the tests drain by hand.
 */
#include "platform/files/LibraryPixelLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/files/LibrarySounds.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;

// A w x h PNG of one colour.
void writePng(const std::filesystem::path& path, int w, int h, uint32_t argb) {
    // Saving a PNG does not create folders, so they are made first.
    std::filesystem::create_directories(path.parent_path());
    // With this pixel format the colour can be filled in as it is, without mapping it first.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    // A failed assertion leaves only this helper; the caller carries on, and the test is still
    // marked as failed.
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
    SDL_FreeSurface(s);
}

class LibraryPixelLoaderTest : public ::testing::Test {
protected:
    // The manifest lists "pear" but no file is written for it, which is the missing-file case. The
    // two frames differ in colour, so a mixed-up frame number shows.
    void SetUp() override {
        writePng(temp / "assets/library/items/apple.png", 6, 4, 0xffff0000);
        writePng(temp / "assets/library/clips/glint/1.png", 3, 3, 0xff00ff00);
        writePng(temp / "assets/library/clips/glint/2.png", 3, 3, 0xff0000ff);
        temp.writeFile("assets/library/manifest.json", R"({"symbols": [
            {"name": "apple", "kind": "picture", "width": 6, "height": 4, "source": "items/apple.png"},
            {"name": "pear", "kind": "picture", "width": 5, "height": 5, "source": "items/pear.png"},
            {"name": "glint", "kind": "clip", "width": 3, "height": 3, "frames": 2, "source": "clips/glint"}]})");
        assets = make<AssetFiles>(temp / "assets", rt.queuePtr());
    }

    testing_support::TempFolder temp;
    Runtime rt;
    std::shared_ptr<AssetFiles> assets;
};

TEST_F(LibraryPixelLoaderTest, GivesTheLibraryRealPixelsForPicturesAndFrames) {
    ASSERT_TRUE(useDefaultArt(rt, assets));
    auto apple = rt.library().pixels("apple");
    ASSERT_TRUE(apple && apple->hasPixels());
    EXPECT_EQ(apple->width(), 6);
    EXPECT_EQ(apple->getPixel32(2, 2), 0xffff0000u);
    // Frame 2 is 2.png, the blue one; green here would mean that the count had slipped by one.
    auto frame2 = rt.library().pixels("glint", 2);
    ASSERT_TRUE(frame2 && frame2->hasPixels());
    EXPECT_EQ(frame2->getPixel32(1, 1), 0xff0000ffu);
    EXPECT_NE(std::dynamic_pointer_cast<MovieClip>(rt.library().create("glint")), nullptr);
}

TEST_F(LibraryPixelLoaderTest, AMissingFileShowsTheSizeOnly) {
    ASSERT_TRUE(useDefaultArt(rt, assets));
    // Capturing starts once the art is connected, so the message about the pear has to come from
    // the lookup itself.
    testing_support::LogCapture log;
    auto pear = rt.library().pixels("pear");
    ASSERT_NE(pear, nullptr);
    EXPECT_FALSE(pear->hasPixels());
    // With no file to measure, the 5 can only come from the manifest.
    EXPECT_EQ(pear->width(), 5);
    EXPECT_TRUE(log.contains("pear"));
}

TEST_F(LibraryPixelLoaderTest, NamesFramesInsideTheClipsFolder) {
    LibraryPixelLoader loader(assets);
    SymbolDefinition clip;
    clip.name = "glint";
    clip.kind = SymbolKind::Clip;
    clip.frameCount = 2;
    clip.source = "clips/glint";
    // The name is relative to the assets folder: "library", then the clip's source, then the frame
    // number with ".png".
    EXPECT_EQ(loader.fileFor(clip, 2), "library/clips/glint/2.png");
    // A symbol without a source has no file: its name is empty and loading gives null.
    SymbolDefinition none;
    none.name = "x";
    EXPECT_EQ(loader.fileFor(none, 1), "");
    EXPECT_EQ(loader.load(none, 1), nullptr);
}

TEST(DefaultArt, WithoutAManifestTheLibraryStaysEmpty) {
    testing_support::TempFolder temp;
    Runtime rt;
    std::filesystem::create_directories(temp / "assets");
    testing_support::LogCapture log;
    // The assets folder exists here and only the manifest is lacking; the next call passes no
    // assets at all, and both have to answer false.
    EXPECT_FALSE(useDefaultArt(rt, make<AssetFiles>(temp / "assets", rt.queuePtr())));
    EXPECT_FALSE(useDefaultArt(rt, nullptr));
    EXPECT_EQ(rt.library().size(), 0u);
}

// Sounds come from the same folder under the same checks as pictures: a source that climbs out of
// it, or names a file elsewhere, is refused, and nothing outside is ever opened.
TEST_F(LibraryPixelLoaderTest, SoundFilesAreConfinedToTheAssetsFolder) {
    // Four bytes are enough, since the test only asks where a sound is and never decodes it.
    temp.writeFile("assets/library/sounds/click.wav", "RIFF");
    temp.writeFile("secret.wav", "RIFF");
    std::filesystem::create_symlink(temp / "secret.wav", temp / "assets/library/sounds/link.wav");
    // From assets/library, "../../secret.wav" climbs to the temporary folder, where the file
    // really exists, so its refusal cannot be put down to a missing file. The raw string is
    // interrupted once to insert the absolute path.
    ASSERT_TRUE(rt.library().loadManifestText(R"({"symbols": [
        {"name": "click", "kind": "sound", "source": "sounds/click.wav"},
        {"name": "climb", "kind": "sound", "source": "../../secret.wav"},
        {"name": "absolute", "kind": "sound", "source": ")" + (temp / "secret.wav").string() + R"("},
        {"name": "link", "kind": "sound", "source": "sounds/link.wav"},
        {"name": "apple", "kind": "picture", "width": 6, "height": 4, "source": "items/apple.png"}]})"));
    const auto soundFile = librarySounds(rt.library(), assets);
    // The answer is the path with links resolved, so the expected one is resolved too; the
    // temporary folder may itself lie behind a link.
    EXPECT_EQ(soundFile("click"),
              std::filesystem::canonical(temp / "assets/library/sounds/click.wav").string());
    testing_support::LogCapture log;
    // "apple" is in the manifest but is a picture, and "missing" is not in it at all; both get the
    // same empty answer as the paths that lead outside.
    for (const char* refused : {"climb", "absolute", "link", "apple", "missing"}) {
        EXPECT_EQ(soundFile(refused), "") << refused;
    }
    EXPECT_TRUE(log.contains("refused"));
}

}  // namespace

namespace {

// Off the game thread: a decode asked for before the worker is done is handed over, never run
// twice, and one that came in reaches the library through the queue.
TEST_F(LibraryPixelLoaderTest, PicturesReadAheadOnTheWorkerAreHandedOverOnce) {
    ASSERT_TRUE(useDefaultArt(rt, assets, true));
    int ready = 0;
    rt.library().onReadAhead([&](const std::shared_ptr<const PixelData>&) { ++ready; });
    rt.library().readAhead({"apple"});
    // Nothing is drained between the two calls, so even a decode the worker has finished is still
    // waiting in the queue at this point.
    auto apple = rt.library().pixels("apple");  // at once, whether the worker started or not
    ASSERT_TRUE(apple && apple->hasPixels());
    EXPECT_EQ(apple->getPixel32(5, 3), 0xffff0000u);
    // The loop ends at the first 20 ms without work, or after 50 rounds, which gives a late second
    // delivery time to show up.
    for (int i = 0; i < 50 && rt.queue().waitForWork(std::chrono::milliseconds(20)); ++i) rt.queue().drain();
    // A picture already handed over on request must not be announced again as read ahead.
    EXPECT_EQ(ready, 0);
    // The same object comes back, so the picture was kept and not decoded anew.
    EXPECT_EQ(rt.library().pixels("apple"), apple);

    // This loader is used directly, without the library, to watch a result arrive through the
    // queue alone.
    auto frame = std::make_shared<LibraryPixelLoader>(assets, "library", rt.queuePtr());
    std::shared_ptr<PixelData> arrived;
    const SymbolDefinition* glint = rt.library().getDefinition("glint");
    frame->loadAhead(*glint, 2, [&](std::shared_ptr<PixelData> pixels) { arrived = std::move(pixels); });
    // Here a result is expected, so an empty wait does not end the loop; it gives up after 250
    // waits of 20 ms, about five seconds.
    for (int i = 0; i < 250 && !arrived; ++i)
        if (rt.queue().waitForWork(std::chrono::milliseconds(20))) rt.queue().drain();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->getPixel32(1, 1), 0xff0000ffu);
}

}  // namespace
