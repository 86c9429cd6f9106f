#include <SDL.h>

#include <iostream>

#include "platform/app/App.h"
#include "platform/app/BenchmarkRun.h"
#include "platform/app/DemoScreen.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/ScreenshotRun.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using namespace platform;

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
        if (options.screenshotPath) {
            code = ScreenshotRun(*options.screenshotPath, options.screenshotAt).run(app);
        } else if (options.benchmarkSeconds) {
            code = BenchmarkRun(*options.benchmarkSeconds).run(app, std::cout);
        } else {
            code = app.run();
        }
        runtime.stage().removeChildren();  // while the renderer is still there
    }
    SDL_Quit();
    return code;
}
