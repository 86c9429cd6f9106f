#include "core/Main.h"

#include <SDL.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <random>

#include "ads/StandInAds.h"
#include "ads/admorvane/AdMorvane.h"
#include "core/Settings.h"
#include "hoengine/AutoPlayer.h"
#include "hoengine/BaseHO.h"
#include "platform/app/App.h"
#include "platform/app/BenchmarkRun.h"
#include "platform/app/DemoScreen.h"
#include "platform/app/DeviceLanguage.h"
#include "platform/app/GlProbe.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/RealTimeRun.h"
#include "platform/app/ScreenshotRun.h"
#include "platform/app/TapScript.h"
#include "platform/audio/MixerAudio.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/files/AssetFiles.h"
#include "platform/files/LibraryPixelLoader.h"
#include "platform/files/LibrarySounds.h"
#include "platform/library/Library.h"
#include "platform/storage/LocalStorage.h"
#include "platform/tween/TweenManager.h"
#include "story/ScriptedPlayers.h"
#include "story/StoryBigMap.h"
#include "story/StoryPlayer.h"

using namespace platform;

namespace {

// A seed from the device's own source of randomness.
uint64_t deviceSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// How long the result of a scripted play stays on screen before the game closes.
constexpr int64_t kAutoplayEndMs = 3000;

// The scripted player of --autoplay on the scene made, once there is one: the room player, the
// memory games' player, the differences or swap-puzzle player or the match-three player. It prints
// the play's result; a plain run then closes, a screenshot or benchmark goes on to its time.
SceneLaunch::Started autoplayer(Runtime& runtime, App* app, const LaunchOptions& options,
                                std::shared_ptr<Object>& player) {
    if (!options.autoplay || options.playsStory()) return nullptr;
    const bool closes = !options.screenshotPath && !options.benchmarkSeconds;
    return [&runtime, app, &player, closes](const std::shared_ptr<Object>& made) {
        auto print = [&runtime, app, closes](const std::string& line) {
            std::cout << line << std::endl;
            if (closes)
                runtime.tweens().delayedCall(kAutoplayEndMs,
                                             [app, &runtime] { app ? app->quit() : runtime.quit(); });
        };
        player = ScriptedPlayers::forScene(made, print);
        if (!player) log("gloamhall: --autoplay plays hidden-object scenes and mini-games only");
    };
}

// The story played by itself from the splash on: one line a mission, then the summary; the run
// ends with it, 0 when every mission asked for was completed.
std::shared_ptr<Object> storyPlayer(const LaunchOptions& options, App* app, bool& done, int& code) {
    if (!options.playsStory()) return nullptr;
    return make<StoryPlayer>(
        options.through.value_or(StoryBigMap::kLastMission),
        [](const std::string& line) { std::cout << line << std::endl; },
        [app, &done, &code](bool completed) {
            done = true;
            code = completed ? 0 : 1;
            if (app) app->quit();
        });
}

// The hidden-object room on the stage, if one is shown.
std::shared_ptr<BaseHO> shownRoom(DisplayObject& object) {
    if (auto* room = dynamic_cast<BaseHO*>(&object); room && !room->destroyed()) return room->self<BaseHO>();
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            if (auto room = shownRoom(*child)) return room;
    return nullptr;
}

// A tap script's "autoplay" step: the room shown now is played to its end by the scripted player.
void addScriptActions(TapScript& script, Runtime& runtime, std::shared_ptr<Object>& player) {
    script.addAction("autoplay", [&runtime, &player] {
        if (auto room = shownRoom(runtime.stage()))
            player = make<AutoPlayer>(room, [](const std::string& line) { std::cout << line << std::endl; });
        else
            log("gloamhall: the tap script's autoplay: no room is shown");
    });
}

// What the game needs of this machine: the player's folder, the assets, the art, the sound device,
// the device language and the settings. Then the game's root container starts the game.
void startGame(Runtime& runtime, const LaunchOptions& options, SceneLaunch::Started started,
               bool withSound = true) {
    runtime.setDeviceLanguage(deviceLanguage());
    if (!options.keepsRecordInMemory()) {
        auto records = options.saveDir ? LocalStorage::forFolder(*options.saveDir)
                                       : LocalStorage::forUser("gloamhall", "gloamhall");
        if (records) runtime.setRecords(records);
    }
    auto assets = AssetFiles::forApplication(runtime.queuePtr());
    assets->setSynchronous(options.usesVirtualClock());
    runtime.setAssets(assets);
    // Pictures read ahead are decoded on a worker even on the virtual clock: a screen waits for a
    // decode under way, so what is drawn is the same whenever the worker gets to it.
    useDefaultArt(runtime, assets, true);
    if (withSound)
        runtime.setAudio(MixerAudio::open(librarySounds(runtime.library(), assets),
                                          [&runtime] { return runtime.clock().now(); }));
    Settings::load();
    StandInAds::install(runtime);
    AdMorvane::start();  // watches the catalogue server, when one is set, for the whole run
    runtime.stage().addChild(
        Main::create(SceneLaunch{options.scene.value_or(""), options.mode, options.mission,
                                 std::move(started), options.level, options.controller.value_or("")}));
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
    if (options.probeGl) GlProbe::answerAndExit();

    if (options.controller && !ClassRegistry::instance().has(*options.controller)) {
        log("gloamhall: --controller: no controller named '", *options.controller, "'");
        return 2;
    }
    if (options.scene && SceneLaunch::resolve(*options.scene).empty()) {
        log("gloamhall: --scene: no class named '", *options.scene,
            "'; the known ones: ", SceneLaunch::knownNames());
        return 2;
    }

    Runtime runtime;
    runtime.random().seed(options.randomSeed(deviceSeed));
    AppConfig config;
    config.software = options.software;
    config.gl = options.gl;
    config.glProbe = GlProbe::ownProgram();
    config.virtualClock = options.usesVirtualClock();
    // Screenshots, benchmarks and the story's autoplay go as fast as they can.
    config.vsync = !options.screenshotPath && !options.benchmarkSeconds && !options.playsStory();
    std::optional<TapScript> script;
    if (options.taps) {
        std::string error;
        script = TapScript::load(*options.taps, &error);
        if (!script) {
            log("gloamhall: --taps: ", error);
            return 2;
        }
    }
    int code = 1;
    std::shared_ptr<Object> player;
    if (options.headless) {
        // No window and no frame drawn: the virtual clock a frame at a time, as fast as it goes.
        bool done = false;
        startGame(runtime, options, autoplayer(runtime, nullptr, options, player), false);
        auto story = storyPlayer(options, nullptr, done, code);
        const int64_t until =
            options.benchmarkSeconds ? int64_t(*options.benchmarkSeconds * 1000) : INT64_MAX;
        while (!done && !runtime.quitRequested() && runtime.clock().now() < until) {
            runtime.queue().drain();
            runtime.advanceFrame();
        }
        if (!story) code = 0;
        story.reset();
        player.reset();
        runtime.stage().removeChildren();
        return code;
    }
    {
        App app(runtime, config);
        if (!app.start()) return 1;
        if (options.demo)
            runtime.stage().addChild(make<DemoScreen>(runtime.clock()));
        else
            startGame(runtime, options, autoplayer(runtime, &app, options, player));
        if (script) addScriptActions(*script, runtime, player);
        bool done = false;
        auto story = storyPlayer(options, &app, done, code);
        if (options.screenshotPath) {
            ScreenshotRun shot(*options.screenshotPath, options.screenshotAt);
            shot.setScript(script ? &*script : nullptr);
            code = shot.run(app);
        } else if (options.benchmarkSeconds) {
            BenchmarkRun bench(*options.benchmarkSeconds, options.scene);
            bench.setScript(script ? &*script : nullptr);
            code = bench.run(app, std::cout);
        } else if (story) {
            while (app.step()) {
            }  // unpaced: the story's virtual hours go as fast as frames are drawn
        } else if (options.realSeconds) {
            code = RealTimeRun(*options.realSeconds).run(app, std::cout);
        } else {
            code = app.run();
        }
        story.reset();
        player.reset();
        runtime.stage().removeChildren();  // while the renderer is still there
        runtime.setAudio(nullptr);         // the mixer closes before SDL does
    }
    SDL_Quit();
    return code;
}
