#include <SDL.h>

#include <cstdint>
#include <iostream>
#include <random>

#include "core/Main.h"
#include "core/Settings.h"
#include "platform/app/App.h"
#include "platform/app/DeviceLanguage.h"
#include "platform/audio/MixerAudio.h"
#include "platform/files/AssetFiles.h"
#include "platform/files/LibraryPixelLoader.h"
#include "platform/files/LibrarySounds.h"
#include "platform/library/Library.h"
#include "platform/storage/LocalStorage.h"
#include "platform/app/BenchmarkRun.h"
#include "platform/app/DemoScreen.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/ScreenshotRun.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using namespace platform;

namespace {

// A seed from the device's own source of randomness.
uint64_t deviceSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// What the game needs of this machine: the player's folder, the assets, the art, the sound device,
// the device language and the settings. Then the game's root container starts the game.
void startGame(Runtime& runtime, const LaunchOptions& options) {
    runtime.setDeviceLanguage(deviceLanguage());
    if (!options.keepsRecordInMemory()) {
        auto records = options.saveDir ? make<LocalStorage>(*options.saveDir)
                                       : LocalStorage::forUser("gloamhall", "gloamhall");
        if (records) runtime.setRecords(records);
    }
    auto assets = AssetFiles::forApplication(runtime.queuePtr());
    assets->setSynchronous(options.usesVirtualClock());
    runtime.setAssets(assets);
    useDefaultArt(runtime, assets);
    runtime.setAudio(MixerAudio::open(librarySounds(runtime.library(), assets),
                                      [&runtime] { return runtime.clock().now(); }));
    Settings::load();
    runtime.stage().addChild(Main::create(options.scene.value_or("")));
}

}  // namespace

int main(int argc, char** argv) {
    const LaunchOptions options = LaunchOptions::parse(argc, argv);
    if (options.help) {
        std::cout << LaunchOptions::usage() << "\n";
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& e : options.errors) log("gloamhall: ", e);
        log(LaunchOptions::usage());
        return 2;
    }

    if (options.scene && !ClassRegistry::instance().has(*options.scene)) {
        log("gloamhall: --scene: no class named '", *options.scene, "' is registered");
        return 2;
    }

    Runtime runtime;
    runtime.random().seed(options.randomSeed(deviceSeed));
    AppConfig config;
    config.software = options.software;
    config.virtualClock = options.usesVirtualClock();
    // Screenshots and benchmarks go as fast as they can.
    config.vsync = !options.screenshotPath && !options.benchmarkSeconds;
    int code = 1;
    {
        App app(runtime, config);
        if (!app.start()) return 1;
        if (options.demo) runtime.stage().addChild(make<DemoScreen>(runtime.clock()));
        else startGame(runtime, options);
        if (options.screenshotPath) {
            code = ScreenshotRun(*options.screenshotPath, options.screenshotAt).run(app);
        } else if (options.benchmarkSeconds) {
            code = BenchmarkRun(*options.benchmarkSeconds, options.scene).run(app, std::cout);
        } else {
            code = app.run();
        }
        runtime.stage().removeChildren();  // while the renderer is still there
        runtime.setAudio(nullptr);         // the mixer closes before SDL does
    }
    SDL_Quit();
    return code;
}
