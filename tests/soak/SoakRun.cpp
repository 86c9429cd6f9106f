/*
 * Plays the game through many starts and exits on one record folder and stops at the first sign of
 * lost progress. Each life builds a new runtime, starts the game, alternates autoplay with random
 * input until its time is used up, then exits and compares the file with what the game held. The
 * last good snapshot and the wall time carry over from life to life, while every check of the file
 * moves the snapshot forward. The random choices made here come from one seeded generator, so
 * adding or reordering a draw changes all that follow for a given seed.
 */
#include "SoakRun.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <typeinfo>
#include <vector>

#include "ads/StandInAds.h"
#include "ads/admorvane/AdMorvane.h"
#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/ControllerManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Main.h"
#include "core/Settings.h"
#include "platform/core/Runtime.h"
#include "platform/files/AssetFiles.h"
#include "platform/files/LibraryPixelLoader.h"
#include "platform/input/PointerInput.h"
#include "platform/storage/LocalStorage.h"
#include "story/StoryBigMap.h"
#include "story/StoryPlayer.h"

namespace {

constexpr int64_t kMinute = 60 * 1000;
constexpr int64_t kHour = 60 * kMinute;
// Story time with no new mission reached after which the autoplay counts as stranded: far more
// than any mission takes, energy waits included.
constexpr int64_t kMaxStoryWithoutProgressMs = 6 * kHour;

// The demangled name is allocated with malloc and must be freed here; free accepts the null left
// by a failure, when the raw type name is used instead.
std::string className(const void* object, const std::type_info& type) {
    if (!object) return {};
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : type.name();
    std::free(name);
    return text;
}

// Seconds are dropped: 5,430,000 ms is 5430 s, shown as "1 h 30 min".
std::string clockText(int64_t ms) {
    const int64_t s = ms / 1000;
    return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min";
}

}  // namespace

SoakRun::SoakRun(uint64_t seed, int64_t lengthMs, std::filesystem::path folder, std::ostream& out)
    : _seed(seed), _lengthMs(lengthMs), _folder(std::move(folder)), _out(out), _random(seed) {}

bool SoakRun::run() {
    while (_figures.virtualMs < _lengthMs) {
        if (!life()) return false;
        if (_storyDone) {
            // The whole story won: the next start is a new player's.
            ++_figures.stories;
            std::filesystem::remove_all(_folder);
            std::filesystem::create_directories(_folder);
            // The snapshot must go together with the files, or the new player's empty record would
            // be reported as lost progress.
            _confirmed.reset();
            _storyDone = false;
            _sinceProgressMs = 0;
        }
    }
    // The runtime of the last life is gone by now, so this final reading of the record gets its
    // own, as the reading at the head of a life does.
    platform::Runtime runtime;
    return checkRecord("after the last exit", true);
}

// One start of the game to its exit.
bool SoakRun::life() {
    platform::Runtime runtime;
    // Each start gets its own seed that can still be repeated: seed 1 after two restarts gives
    // 1000005.
    runtime.random().seed(_seed * 1000003 + _figures.restarts);
    runtime.wallClock().followClock(runtime.clock(), _wallMs);
    if (!checkRecord("before start " + std::to_string(_figures.restarts + 1), true)) return false;
    // All the starts share one process, so values that a real start would find fresh have to be
    // reset by hand.
    Constants::resetRunValues();
    auto records = platform::LocalStorage::forFolder(_folder);
    if (!records) return fault("the record folder cannot be used: " + _folder.string());
    runtime.setRecords(records);
    auto assets = platform::AssetFiles::forApplication(runtime.queuePtr());
    assets->setSynchronous(true);  // files are read at once on the virtual clock
    runtime.setAssets(assets);
    platform::useDefaultArt(runtime, assets);
    Settings::load();
    StandInAds::install(runtime);
    AdMorvane::start();
    runtime.stage().addChild(Main::create());
    // The game gets about 9.6 s of virtual time, 600 turns of 16 ms, to bring up its controller
    // manager.
    for (int frame = 0; frame < 600 && !ControllerManager::instance(); ++frame) play(runtime, 16);
    if (!ControllerManager::instance()) return fault("the game did not start");
    const auto& info = GameManager::instance().gameInfo();
    if (!info) return fault("the game started with no record");
    // The file itself was compared before the start. This compares what the game made of it in
    // memory, to catch a load that drops something without failing.
    if (_confirmed) {
        const auto loaded = RecordProgress::of(*info);
        if (auto behind = loaded.behind(*_confirmed); !behind.empty())
            return fault("start " + std::to_string(_figures.restarts + 1) +
                         ": the game took a record behind the one kept: " + behind);
    }

    // Several starts even in a short run; in a long one, a start lasts up to an hour and a quarter.
    const int64_t shortest = std::clamp(_lengthMs / 8, kMinute, 5 * kMinute);
    // For a run of 10 minutes the bounds are 75 s and 200 s; for one of 1 minute the clamps raise
    // them to 60 s and 120 s. The lower bound never passes the upper one, which pick needs.
    const int64_t longest = std::clamp(_lengthMs / 3, 2 * kMinute, 75 * kMinute);
    const int64_t lifeMs = std::min(pick(shortest, longest), _lengthMs - _figures.virtualMs);
    bool ok = true;
    while (ok && runtime.clock().now() < lifeMs && !_storyDone && !runtime.quitRequested()) {
        const int64_t turn = std::min(pick(kMinute / 2, 20 * kMinute), lifeMs - runtime.clock().now());
        // A life with only a few milliseconds left still gives the autoplay a full second, so a
        // life may run slightly over its length.
        ok = storyPhase(runtime, std::max<int64_t>(turn, 1000)) &&
             checkRecord("after the autoplay's turn", false);
        if (!ok || _storyDone || runtime.quitRequested()) break;
        burst(runtime);
        // While the game runs, an absent file is let pass, but one that is there must load and not
        // be behind.
        ok = checkRecord("after random play", false);
    }
    if (ok) {
        // Everything the game held as it closed is in the record it leaves.
        const auto held = RecordProgress::of(*GameManager::instance().gameInfo());
        // The values held were copied before this call because frames still run during the exit.
        // Anything won in them only puts the record further ahead, which the comparison accepts.
        exitGame(runtime);
        std::string problem;
        const auto left = RecordProgress::read(_folder, problem);
        if (!left)
            ok = fault("at exit: " + (problem.empty() ? std::string("no record left") : problem));
        else if (auto behind = left->behind(held); !behind.empty())
            ok = fault("at exit, the record has less than the game held: " + behind);
    }
    _figures.virtualMs += runtime.clock().now();
    _wallMs = runtime.wallClock().nowMs() + pick(0, 3 * kHour);  // the time until the player comes back
    ++_figures.restarts;
    // The stage is emptied and the queue drained while the runtime still exists, so work queued by
    // the teardown has something to run on.
    runtime.stage().removeChildren();
    runtime.queue().drain();
    _out << "start " << _figures.restarts << ": " << clockText(_figures.virtualMs)
         << " played, furthest mission " << _figures.furthestMission << ", plays " << _figures.plays
         << ", taps " << _figures.taps << std::endl;
    return ok;
}

// The story autoplay for `ms` of virtual time, from wherever the random play left the game.
bool SoakRun::storyPhase(platform::Runtime& runtime, int64_t ms) {
    bool done = false, completed = false;
    std::vector<std::string> lines;
    const uint32_t before = GameManager::instance().gameInfo()->biggestMission();
    auto player = platform::make<StoryPlayer>(
        StoryBigMap::kLastMission, [&lines](const std::string& line) { lines.push_back(line); },
        [&done, &completed](bool c) {
            done = true;
            completed = c;
        });
    const int64_t end = runtime.clock().now() + ms;
    while (!done && runtime.clock().now() < end && !runtime.quitRequested()) {
        play(runtime, 1000);
        noteScreen();
    }
    _figures.plays += player->totalPlays();
    _figures.missionsCompleted += player->missionsCompleted();
    // The callbacks refer to local variables of this function, so the player is stopped and
    // released before they go. Its totals are read first.
    player->stop();
    player.reset();
    if (done && !completed) return fault(lines.empty() ? "the story autoplay stopped" : lines.back());
    if (done) _storyDone = true;
    const auto& info = GameManager::instance().gameInfo();
    // The count adds up over turns and lives. Eighteen fruitless turns of 20 minutes make exactly
    // 6 hours and still pass; the nineteenth is a fault.
    _sinceProgressMs = info->biggestMission() > before ? 0 : _sinceProgressMs + ms;
    if (_sinceProgressMs > kMaxStoryWithoutProgressMs)
        return fault("no new mission reached in " + clockText(_sinceProgressMs) +
                     " of autoplay, in mission " + std::to_string(info->currentMission()));
    return true;
}

// Taps and drags anywhere, at any pace, and now and then a trip to the background.
void SoakRun::burst(platform::Runtime& runtime) {
    auto point = [this] { return platform::Point{double(pick(0, 1023)), double(pick(0, 599))}; };
    auto& input = runtime.input();
    const int64_t moves = pick(5, 80);
    for (int64_t i = 0; i < moves && !runtime.quitRequested(); ++i) {
        const int64_t roll = pick(0, 99);
        // Of 100 equally likely rolls, 74 are taps, 22 are drags and 4 are trips to the
        // background.
        if (roll < 74) {
            const auto at = point();
            input.press(at, platform::PointerInput::Kind::Touch);
            input.release(at, platform::PointerInput::Kind::Touch);
            ++_figures.taps;
        } else if (roll < 96) {
            const auto from = point(), to = point();
            const int64_t steps = pick(2, 60);
            input.press(from, platform::PointerInput::Kind::Touch);
            // Counting from 1 makes the last move land on the end point, where the release
            // follows: with 4 steps, f is 0.25, 0.5, 0.75 and 1.
            for (int64_t s = 1; s <= steps; ++s) {
                play(runtime, 16);
                const double f = double(s) / double(steps);
                input.move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f},
                           platform::PointerInput::Kind::Touch);
            }
            input.release(to, platform::PointerInput::Kind::Touch);
            ++_figures.drags;
        } else {
            visitTheBackground(runtime);
        }
        play(runtime, pick(20, 1500));
        noteScreen();
    }
}

// Away from the game: the clocks of the world go on while the game sleeps; then back.
void SoakRun::visitTheBackground(platform::Runtime& runtime) {
    runtime.lifecycle().post(platform::Runtime::kDeactivate);
    ++_figures.deactivations;
    play(runtime, pick(0, 2000));
    // Only the wall clock jumps, by up to half an hour; the runtime's own clock stays where it
    // was, so the time away is not counted as played.
    runtime.wallClock().followClock(runtime.clock(), runtime.wallClock().nowMs() + pick(0, 30 * kMinute));
    runtime.lifecycle().post(platform::Runtime::kActivate);
    ++_figures.activations;
}

// The game closed, now and then from the background, as a player or the system closes it.
void SoakRun::exitGame(platform::Runtime& runtime) {
    // One exit in three comes from the background. No activation follows it, so the printed
    // activations can be fewer than the deactivations.
    if (pick(0, 2) == 0) {
        runtime.lifecycle().post(platform::Runtime::kDeactivate);
        ++_figures.deactivations;
        play(runtime, pick(0, 1000));
    }
    runtime.raiseExiting();
    // If the game has not asked to quit after 300 turns the run goes on anyway, and the record
    // left behind decides.
    for (int frame = 0; frame < 300 && !runtime.quitRequested(); ++frame) play(runtime, 16);
}

// Queued work runs before each frame. Time passes in whole frames, so this may end a little past
// ms, or early once the game asks to quit.
void SoakRun::play(platform::Runtime& runtime, int64_t ms) {
    const int64_t until = runtime.clock().now() + ms;
    while (runtime.clock().now() < until && !runtime.quitRequested()) {
        runtime.queue().drain();
        runtime.advanceFrame();
    }
}

void SoakRun::noteScreen() {
    auto manager = ControllerManager::instance();
    auto current = manager ? manager->currentController() : nullptr;
    if (!current) return;
    // typeid on the dereferenced scene gives its real class, not the declared base, and needs the
    // null test made in the same condition.
    if (const auto& scene = current->currentScene()) _screens.insert(className(scene.get(), typeid(*scene)));
}

bool SoakRun::checkRecord(const std::string& when, bool mustExist) {
    std::string problem;
    auto now = RecordProgress::read(_folder, problem);
    if (!problem.empty()) return fault(when + ": " + problem);
    // A missing file is a fault only if the caller demands one and an earlier check has already
    // seen one. Before the first save, or after a finished story, there is nothing to miss.
    if (!now) return !(mustExist && _confirmed) || fault(when + ": the record is gone");
    if (_confirmed)
        if (auto behind = now->behind(*_confirmed); !behind.empty())
            return fault(when + ": progress went back: " + behind);
    // Each good reading becomes the mark for the next, so a loss shows even if the record is still
    // ahead of where the life began.
    _confirmed = now;
    _figures.furthestMission = std::max(_figures.furthestMission, now->biggestMission);
    return true;
}

// Returns false so that a check can report and fail in one statement. The time printed is that of
// the lives already finished, since the current one is added only at its end.
bool SoakRun::fault(const std::string& what) {
    _out << "soak: FAULT at " << clockText(_figures.virtualMs) << " (start " << _figures.restarts + 1
         << ", seed " << _seed << "): " << what << std::endl;
    return false;
}

void SoakRun::print() const {
    const auto& f = _figures;
    _out << "soak: seed " << _seed << ", " << clockText(f.virtualMs) << " of virtual time: taps " << f.taps
         << ", drags " << f.drags << ", plays " << f.plays << ", missions completed " << f.missionsCompleted
         << ", furthest mission " << f.furthestMission << ", stories completed " << f.stories << ", restarts "
         << f.restarts << ", deactivations " << f.deactivations << ", activations " << f.activations
         << std::endl;
    _out << "soak: " << _screens.size() << " kinds of screen seen:";
    for (const auto& name : _screens) _out << " " << name;
    _out << std::endl;
}
