// The catalogue of the studio's other games (the assets' copy, which is also what the server
// sends): any file opens the other games' window without a crash, and no game it lists is one
// the catalogue keeps out.
#include <filesystem>
#include <memory>

#include "ads/admorvane/AdMorvane.h"
#include "ads/admorvane/AdMorvaneConstants.h"
#include "ads/admorvane/AdMorvaneUtils.h"
#include "ads/admorvane/AdvertisementScreen.h"
#include "fuzz/FuzzSupport.h"
#include "platform/display/Stage.h"
#include "platform/files/AssetFiles.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/HeadlessStage.h"

namespace {

struct World {
    testing_support::TempFolder folder;
    testing_support::HeadlessStage h;
    World() {
        // The pictures the shipped catalogue names, so that its window shows whole.
        const auto pictures = folder.path() / "assets" / AdMorvaneConstants::AD_MORVANE_DATA_PATH;
        std::filesystem::create_directories(pictures / "Google");
        std::filesystem::create_directories(pictures / "Resources");
        for (const char* name :
             {"Google/duskmoor.png", "Google/hollowclock.png", "Google/lanternfall.png",
              "Google/mistvale.png", "Google/wrenwick.png", "Google/play_google.png",
              "Resources/play_google.png", "Resources/arrow_left.png", "Resources/arrow_right.png"})
            fuzz_support::writePicture((pictures / name).string());
        auto files = platform::make<platform::AssetFiles>(folder.path() / "assets", h.runtime().queuePtr());
        files->setSynchronous(true);
        h.runtime().setAssets(files);
        h.runtime().library().loadManifest(GLOAMHALL_SOURCE_DIR "/assets/library/manifest.json");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    static World world;
    world.folder.writeFile(
        "assets/" + AdMorvaneConstants::AD_MORVANE_DATA_PATH + AdMorvaneConstants::CONFIGURATION_FILE,
        fuzz_support::textOf(data, size));
    auto& h = world.h;
    auto screen = platform::make<AdvertisementScreen>();
    h.stage().addChild(screen);
    fuzz_support::drainUntil(
        h.runtime().queue(), [] { return true; }, "reading the catalogue");
    h.advanceFrames(3);
    if (auto catalogue = AdMorvane::instance()) {
        for (const char* system : {"Google", "Kestrune"}) {
            for (const auto& game : catalogue->getAds(system, false)) {
                if (game.gameTitle.size() > AdMorvane::MAX_TEXT || game.gameUrl.size() > AdMorvane::MAX_TEXT)
                    fuzz_support::fault("a text of the catalogue passed its bound");
            }
        }
    }
    screen->destroy();
    screen->removeFromParent();
    h.advanceFrames(3);
    h.runtime().slot<AdMorvane, std::shared_ptr<AdMorvane>>().reset();
    return 0;
}
