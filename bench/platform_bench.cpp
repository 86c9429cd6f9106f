// Costs of the headless runtime on a tree the size of a busy room: hit testing, one frame's
// update (timers, tweens, clips, the frame event) and taking a room's children off.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/HitTest.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenManager.h"

namespace {

using namespace platform;

// 1,000 objects: 40 groups of 24 pictures and a shape each, spread over the stage.
std::vector<std::shared_ptr<Sprite>> buildTree(Stage& stage) {
    std::vector<std::shared_ptr<Sprite>> groups;
    auto room = make<Sprite>();
    stage.addChild(room);
    room->addChild(make<Bitmap>(std::make_shared<PixelData>(1024, 768)));
    for (int g = 0; g < 40; ++g) {
        auto group = make<Sprite>();
        group->setPosition((g % 8) * 128, (g / 8) * 120);
        group->graphics.beginFill(0, 0);
        group->graphics.drawRect(0, 0, 50, 50);
        for (int i = 0; i < 24; ++i) {
            auto item = make<Bitmap>(std::make_shared<PixelData>(40 + i, 30 + i));
            item->setPosition((i % 6) * 18, (i / 6) * 22);
            item->setRotation(i * 7);
            group->addChild(item);
        }
        room->addChild(group);
        groups.push_back(group);
    }
    return groups;
}

// Eight looping clips, as a room's flames and sparkles are, and two stopped ones.
void addClips(const std::vector<std::shared_ptr<Sprite>>& groups) {
    for (int i = 0; i < 10; ++i) {
        auto clip = make<MovieClip>(12);
        if (i >= 8) clip->stop();
        groups[i * 4]->addChild(clip);
    }
}

void BM_HitTest(benchmark::State& state) {
    Runtime runtime;
    buildTree(runtime.stage());
    double x = 0;
    for (auto _ : state) {
        x = x + 37 > 1024 ? 0 : x + 37;
        benchmark::DoNotOptimize(hittest::targetAt(runtime.stage(), {x, 300}));
    }
}
BENCHMARK(BM_HitTest);

void BM_FrameUpdate(benchmark::State& state) {
    Runtime runtime;
    auto groups = buildTree(runtime.stage());
    std::vector<std::shared_ptr<Timer>> timers;
    for (int i = 0; i < 10; ++i) {
        timers.push_back(Timer::create(runtime.clock(), 20 + i));
        timers.back()->listen(Timer::kTimer, [](Event&) {});
        timers.back()->start();
    }
    int frames = 0;
    runtime.clock().frames().listen(Clock::kEnterFrame, [&frames](Event&) { ++frames; });
    addClips(groups);
    // 200 tweens that run for ever, as pulses and spins do.
    for (int i = 0; i < 200; ++i) {
        auto& group = groups[i % groups.size()];
        auto target = group->childAt(i % group->numChildren());
        runtime.tweens().to(target, 1000 + i, {{"alpha", 0.2}, {"scaleX", 1.3}},
                            TweenOptions().repeat(-1).yoyo());
    }
    for (auto _ : state) runtime.advance(runtime.clock().nextFrameTime() - runtime.clock().now());
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(BM_FrameUpdate);

// The clip phase alone on the same tree: its cost should follow the clips playing, not the nodes.
void BM_ClipPhase(benchmark::State& state) {
    Runtime runtime;
    auto groups = buildTree(runtime.stage());
    addClips(groups);
    for (auto _ : state) runtime.advance(runtime.clock().nextFrameTime() - runtime.clock().now());
}
BENCHMARK(BM_ClipPhase);

// Taking every child off a container on the stage, as a room's teardown does: the time per child
// should not grow with the count.
void BM_RemoveChildren(benchmark::State& state) {
    Runtime runtime;
    auto room = make<Sprite>();
    runtime.stage().addChild(room);
    auto picture = std::make_shared<PixelData>(40, 30);
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(0); ++i) room->addChild(make<Bitmap>(picture));
        state.ResumeTiming();
        room->removeChildren();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RemoveChildren)->Arg(1000)->Arg(8000);

}  // namespace

BENCHMARK_MAIN();
