#include <SDL.h>

#include <iostream>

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
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using namespace platform;

namespace {

// What the game needs of this machine: the player's folder, the assets, the art, the sound device,
// the device language and the settings. Then the game's root container starts the game.
void startGame(Runtime& runtime, bool virtualClock) {
    runtime.setDeviceLanguage(deviceLanguage());
    if (auto records = LocalStorage::forUser("gloamhall", "gloamhall")) runtime.setRecords(records);
    auto assets = AssetFiles::forApplication(runtime.queuePtr());
    assets->setSynchronous(virtualClock);
    runtime.setAssets(assets);
    useDefaultArt(runtime, assets);
    runtime.setAudio(MixerAudio::open(librarySounds(runtime.library(), assets),
                                      [&runtime] { return runtime.clock().now(); }));
    Settings::load();
    runtime.stage().addChild(Main::create());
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

    Runtime runtime;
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
        else startGame(runtime, config.virtualClock);
        if (options.screenshotPath) {
            code = ScreenshotRun(*options.screenshotPath, options.screenshotAt).run(app);
        } else if (options.benchmarkSeconds) {
            code = BenchmarkRun(*options.benchmarkSeconds).run(app, std::cout);
        } else {
            code = app.run();
        }
        runtime.stage().removeChildren();  // while the renderer is still there
        runtime.setAudio(nullptr);         // the mixer closes before SDL does
    }
    SDL_Quit();
    return code;
}
