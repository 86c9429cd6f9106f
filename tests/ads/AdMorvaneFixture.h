#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "ads/admorvane/AdMorvane.h"
#include "ads/admorvane/AdMorvaneConstants.h"
#include "core/Settings.h"
#include "platform/files/AssetFiles.h"
#include "platform_sdl/support/QueueWait.h"
#include "platform_sdl/support/TempFolder.h"
#include "platform_sdl/support/TestHttpServer.h"
#include "support/HeadlessStage.h"

namespace testing_support {

// A catalogue as the server and the assets' copy give it, with a picture of each: the two copies
// name different titles, so a test can tell where the games came from.
inline std::string catalogueJson(const std::string& titlePrefix, int games,
                                 const std::string& picture = "g") {
    std::string ads;
    for (int i = 1; i <= games; ++i) {
        if (i > 1) ads += ",";
        ads += R"({"appId":"com.example.g)" + std::to_string(i) + R"(","active":0,"gameTitle":")" +
               titlePrefix + std::to_string(i) + R"(","gameType":"hidden object","gameGraphicName":")" +
               picture + std::to_string(i) +
               R"(.png","playButtonGraphicName":"play.png","gameUrl":"https://store.example.com/g)" +
               std::to_string(i) + "\"}";
    }
    return R"({"adMorvane":[{"platform":"Google","active":0,"ads":[)" + ads +
           R"(]},{"platform":"Samsung","active":"0","ads":[{"gameTitle":")" + titlePrefix + R"(S"}]}]})";
}

// The bytes of a small PNG picture.
inline std::string pngBytes() {
    static const std::string bytes = [] {
        std::ifstream file(std::string(GLOAMHALL_ASSETS_DIR) + "/adMorvane/Resources/arrow_left.png",
                           std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    return bytes;
}

// The game's runtime over an assets folder of its own holding the local catalogue.
class AdMorvaneFixture : public ::testing::Test {
protected:
    AdMorvaneFixture() {
        folder.writeFile("adMorvane/AdMorvaneConfiguration.json", catalogueJson("Local ", 3));
        for (const char* name : {"Google/g1.png", "Google/g2.png", "Google/g3.png", "Resources/play.png",
                                 "Resources/arrow_left.png", "Resources/arrow_right.png"})
            folder.writeFile(std::string("adMorvane/") + name, pngBytes());
        folder.writeFile("secret.png", pngBytes());
        auto files = platform::make<platform::AssetFiles>(folder.path() / "assets", h.runtime().queuePtr());
        files->setSynchronous(true);
        h.runtime().setAssets(files);
    }
    ~AdMorvaneFixture() override { Settings::set(AdMorvaneConstants::AD_MORVANE_SERVER_URL, ""); }

    // With the server's copy online; the monitor's first probe has answered.
    std::shared_ptr<AdMorvane> startOnline() {
        Settings::set(AdMorvaneConstants::AD_MORVANE_SERVER_URL, server.url("/AdMorvane/"));
        auto ads = AdMorvane::start();
        EXPECT_TRUE(pumpUntil([&] { return ads->internetConnectionAvailable(); }));
        return ads;
    }
    bool pumpUntil(const std::function<bool()>& done) {
        return drainUntil(h.runtime().queue(), done, std::chrono::seconds(5));
    }
    std::size_t requestsFor(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }

    struct AssetsRoot : TempFolder {
        void writeFile(const std::string& name, const std::string& text) const {
            TempFolder::writeFile("assets/" + name, text);
        }
    };
    HeadlessStage h;
    TestHttpServer server;
    AssetsRoot folder;
};

}  // namespace testing_support
