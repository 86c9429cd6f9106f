// Costs of the match-three board: a cascade of a full board resolved from its first wave to its
// settling (the waves' scans, removals, falls and refills and the tween frames between them), and
// the full scan a settled board runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Games/MatchThree/DataManager.h"
#include "Games/MatchThree/Grid.h"
#include "Games/MatchThree/MatchThreePlayer.h"
#include "Games/MatchThree/Place.h"
#include "core/CustomEvents.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/files/AssetFiles.h"

namespace {

using namespace platform;

// The level file and its pictures in, as the game has them when a level starts.
void loadLevelFile(Runtime& runtime) {
    auto assets = make<AssetFiles>(GLOAMHALL_ASSETS_DIR, runtime.queuePtr());
    assets->setSynchronous(true);
    runtime.setAssets(assets);
    DataManager::instance()->loadSceneJson(DataManager::kLevelFile);
    for (int i = 0; i < 40 && DataManager::instance()->loading(); ++i) runtime.advanceFrame();
}

// One swap the player would pick, then every frame until the board lies still again.
void BM_CascadeOfAFullBoard(benchmark::State& state) {
    Runtime runtime;
    loadLevelFile(runtime);
    uint64_t seed = 1;
    int64_t waves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.random().seed(seed++);
        auto grid = make<Grid>();
        grid->setPosition(365, 57);
        runtime.stage().addChild(grid);
        grid->listen(CustomEvents::DESTROY_GEMS, [&waves](Event&) { ++waves; });
        const auto swap = MatchThreePlayer::pickSwap(MatchThreePlayer::shownColours(*grid), {});
        state.ResumeTiming();
        if (swap) {
            const auto from = grid->place(swap->row, swap->col)->localToGlobal({0, 0});
            const bool right = swap->direction == "right";
            runtime.input().press(from);
            runtime.input().move({from.x + (right ? 30 : 0), from.y + (right ? 0 : 30)});
            runtime.input().release({from.x + (right ? 30 : 0), from.y + (right ? 0 : 30)});
            while (grid->busy()) runtime.advanceFrame();
        }
        state.PauseTiming();
        grid->destroy();
        runtime.advance(1000);
        state.ResumeTiming();
    }
    state.counters["waves"] = benchmark::Counter(double(waves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CascadeOfAFullBoard)->Unit(benchmark::kMillisecond);

void BM_FullScanOfASettledBoard(benchmark::State& state) {
    Runtime runtime;
    loadLevelFile(runtime);
    auto grid = make<Grid>();
    for (auto _ : state) benchmark::DoNotOptimize(grid->scanAll());
}
BENCHMARK(BM_FullScanOfASettledBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
