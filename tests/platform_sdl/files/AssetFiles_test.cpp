/*
 * Reads texts and pictures from a real temporary folder and checks which names are served and
 * which are refused. The fixture builds the tree anew for each test, with links that stay inside
 * the folder and links that leave it. Direct reads give an empty optional on refusal, while
 * asynchronous ones answer through a queue that the test has to drain itself. Other cases cover
 * callbacks dropped with their owner, exact pixel values and a folder that does not exist.
 */
#include "platform/files/AssetFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform_sdl/support/QueueWait.h"
#include "platform_sdl/support/TempFolder.h"

namespace {

using platform::AssetFiles;
namespace fs = std::filesystem;

// assets/ inside a temporary folder, with a secret beside it that no name may reach.
class AssetFilesTest : public ::testing::Test {
protected:
    // Link targets count from the link's own folder: "escape" leads to the secret beside assets,
    // "escapeDir" to the folder above assets, and "inner" to sub/b.txt, which stays inside.
    void SetUp() override {
        temp.writeFile("secret.txt", "secret");
        temp.writeFile("assets/a.txt", "alpha");
        temp.writeFile("assets/sub/b.txt", "beta");
        temp.writeFile("assets/empty.txt", "");
        fs::create_symlink("../secret.txt", temp / "assets/escape");
        fs::create_directory_symlink("..", temp / "assets/escapeDir");
        fs::create_symlink("sub/b.txt", temp / "assets/inner");
        files = platform::make<AssetFiles>(temp / "assets", queue);
    }

    // Members are destroyed from the last to the first, so the reader is released before its
    // queue, and the folder goes last.
    testing_support::TempFolder temp;
    std::shared_ptr<platform::MainThreadQueue> queue = platform::make<platform::MainThreadQueue>();
    std::shared_ptr<AssetFiles> files;
};

TEST_F(AssetFilesTest, ReadsFilesInsideTheFolder) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{"a.txt", "alpha"}, Case{"sub/b.txt", "beta"}, Case{"./a.txt", "alpha"},
                          Case{"sub//b.txt", "beta"}, Case{"inner", "beta"}, Case{"empty.txt", ""}}) {
        SCOPED_TRACE(c.name);
        // An absent optional never equals a text, so a refusal fails here even for the empty file,
        // whose right answer is a present, empty string.
        EXPECT_EQ(files->read(c.name), c.text);
    }
}

TEST_F(AssetFilesTest, RefusesNamesThatLeaveTheFolderOrAreNotFiles) {
    const std::string secret = (temp / "secret.txt").string();
    // "sub/../a.txt" would end inside the folder and is refused all the same. The explicit length
    // of 10 keeps the zero byte and ".png" in the name; without it the string would stop at
    // "a.txt", which exists.
    for (const std::string& name :
         {std::string(), std::string("/etc/passwd"), secret, std::string("../secret.txt"),
          std::string("sub/../../secret.txt"), std::string("sub/../a.txt"), std::string("escape"),
          std::string("escapeDir/secret.txt"), std::string("sub\\b.txt"), std::string("C:/Windows/win.ini"),
          std::string("file:a.txt"), std::string("a.txt\0.png", 10), std::string("missing.txt"),
          std::string("sub"), std::string(".")}) {
        SCOPED_TRACE(name);
        // The capture starts afresh for each name, so an earlier refusal's message cannot stand in
        // for this one.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(files->read(name));
        EXPECT_FALSE(files->loadImage(name));
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged, "");
        // The log may well mention secret.txt, so the search is for the word followed by a line
        // break, which that file name does not match.
        EXPECT_EQ(logged.find("secret\n"), std::string::npos);
    }
}

TEST_F(AssetFilesTest, ReadAsyncCompletesOnTheGameThreadWhenTheQueueDrains) {
    // This one starts with a value, so finding it empty at the end proves that the callback ran
    // and delivered the refusal.
    std::optional<std::string> alpha, refused = std::string("untouched");
    int calls = 0;
    std::thread::id ranOn;
    files->readAsync("a.txt", [&](std::optional<std::string> text) {
        alpha = std::move(text);
        ranOn = std::this_thread::get_id();
        ++calls;
    });
    files->readAsync("../secret.txt", [&](std::optional<std::string> text) {
        refused = std::move(text);
        ++calls;
    });
    // However fast the reads finish, nothing may be called before the queue is drained. That is
    // also why a plain int is enough for counting.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return calls == 2; }));
    EXPECT_EQ(alpha, "alpha");
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(refused);
}

TEST_F(AssetFilesTest, ReadAsyncNeverCallsBackOnceItsOwnerOrTheFilesAreGone) {
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    int ownerless = 0;
    files->readAsync(
        "a.txt", [&](std::optional<std::string>) { ++calls; }, owner);
    // Asked for second and without an owner, this read is the marker: once it arrives, the owned
    // read before it is taken to have had its turn.
    files->readAsync("a.txt", [&](std::optional<std::string>) { ++ownerless; });
    owner.reset();
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return ownerless == 1; }));
    EXPECT_EQ(calls, 0);

    // Twenty requests make it likely that some are still waiting when the reader goes.
    for (int i = 0; i < 20; ++i) files->readAsync("sub/b.txt", [&](std::optional<std::string>) { ++calls; });
    files.reset();  // waits for a read in progress, drops the rest
    // An answer may already have been queued before the reader went; draining gives it the chance
    // to run, and it must not.
    queue->drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(AssetFilesTest, LoadsAPictureAsStraightAlphaPixels) {
    // The half-transparent 0x80336699 has to come back unchanged; with its colours multiplied by
    // alpha it would be about 0x801A334D.
    const uint32_t pixels[] = {0xFFFF0000, 0x80336699, 0x00000000, 0xFF00FF00, 0x40FFFFFF, 0xC0102030};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    for (int y = 0; y < 2; ++y) {
        // The pitch is in bytes and may exceed the 12 that three pixels take, so the row is found
        // in bytes before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 3; ++x) row[x] = pixels[y * 3 + x];
    }
    ASSERT_EQ(IMG_SavePNG(surface, (temp / "assets/pic.png").c_str()), 0);
    SDL_FreeSurface(surface);
    // The file exists and starts with the first four bytes of a PNG, so it is the decoding that
    // has to fail.
    temp.writeFile("assets/broken.png", "\x89PNG not really");

    auto picture = files->loadImage("pic.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->source, "pic.png");
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(picture->getPixel32(x, y), pixels[y * 3 + x]) << x << "," << y;
    }

    testing::internal::CaptureStderr();
    EXPECT_FALSE(files->loadImage("broken.png"));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(AssetFiles, MissingFolderIsLoggedAndReadsNothing) {
    testing_support::TempFolder temp;
    // Capturing starts before construction, so the message may come from there or from the read.
    testing::internal::CaptureStderr();
    auto files = platform::make<AssetFiles>(temp / "nowhere", platform::make<platform::MainThreadQueue>());
    EXPECT_FALSE(files->read("a.txt"));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
