/*
 * Plays a level by itself through simulated touches. On every timer step onStep taps an open
 * tutorial away or, once the board is still, reads the shown colours, lets pickSwap choose the
 * swap worth most and swipes it. The game handles these touches as input, so no board state is
 * changed from here. SCENE_FINISHED or TIME_END leads to finish, which stops the timer and reports
 * the result once.
 */
#include "Games/MatchThree/MatchThreePlayer.h"

#include <algorithm>

#include "Games/MatchThree/BaseGem.h"
#include "Games/MatchThree/DataManager.h"
#include "Games/MatchThree/MathTutorial.h"
#include "Games/MatchThree/Place.h"
#include "Games/MatchThree/Scene.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "platform/core/Runtime.h"
#include "platform/display/HitTest.h"
#include "platform/input/PointerInput.h"
#include "platform/time/Timer.h"

namespace {
platform::Runtime& runtime() { return platform::Runtime::current(); }
constexpr int kRows = int(Constants::ROW_COUNT);
constexpr int kCols = int(Constants::COL_COUNT);

// The length of the run through (r, c) along one axis on these colours.
int runThrough(const MatchThreePlayer::Colours& colours, int r, int c, bool across) {
    const std::string& colour = colours[r][c];
    // An empty name means an unknown colour, and unknown cells must not form runs with each other.
    if (colour.empty()) return 0;
    int length = 1;
    // Counts outwards from the cell in both directions, stopping at the edge or at another colour.
    // In red, red, blue, red, red the blue gives 1; with a red in its place it would give 5.
    for (int step : {-1, 1}) {
        int rr = r + (across ? 0 : step), cc = c + (across ? step : 0);
        while (rr >= 0 && rr < kRows && cc >= 0 && cc < kCols && colours[rr][cc] == colour) {
            ++length;
            rr += across ? 0 : step;
            cc += across ? step : 0;
        }
    }
    return length;
}

// What a swap's runs are worth: every gem of a run, twice for a colour still wanted.
int worth(const MatchThreePlayer::Colours& colours, int r, int c, const std::vector<std::string>& wanted) {
    int value = 0;
    // Both axes add up, so a gem in a row of three and a column of three is worth 6, or 12 if its
    // colour is wanted. Two in line are worth nothing.
    for (bool across : {true, false}) {
        const int length = runThrough(colours, r, c, across);
        if (length < int(Constants::MATH_COUNT)) continue;
        const bool wants = std::find(wanted.begin(), wanted.end(), colours[r][c]) != wanted.end();
        value += length * (wants ? 2 : 1);
    }
    return value;
}
}  // namespace

MatchThreePlayer::MatchThreePlayer(std::weak_ptr<Scene> scene, Result onResult)
    : _scene(std::move(scene)), _onResult(std::move(onResult)) {}

// Unhooks the timer and the bus, which would otherwise keep a listener on an object that is gone.
MatchThreePlayer::~MatchThreePlayer() { stop(); }

void MatchThreePlayer::init() {
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::SCENE_FINISHED, this, &MatchThreePlayer::onSceneFinished);
    bus.listen(CustomEvents::TIME_END, this, &MatchThreePlayer::onTimeEnd);
    _timer = platform::Timer::create(kStepMs);
    _timer->listen(platform::Timer::kTimer, this, &MatchThreePlayer::onStep);
    _timer->start();
}

void MatchThreePlayer::stop() {
    // stop may run several times, from finish, onStep and the destructor; the timer part is done
    // just once.
    if (_timer) {
        _timer->stop();
        _timer->unlisten(platform::Timer::kTimer, this, &MatchThreePlayer::onStep);
        _timer.reset();
    }
    // The destructor may run after the runtime has gone, and then the bus is left alone.
    if (platform::Runtime::hasCurrent()) {
        auto& bus = EventManager::instance();
        bus.unlisten(CustomEvents::SCENE_FINISHED, this, &MatchThreePlayer::onSceneFinished);
        bus.unlisten(CustomEvents::TIME_END, this, &MatchThreePlayer::onTimeEnd);
    }
}

MatchThreePlayer::Colours MatchThreePlayer::shownColours(const Grid& grid) {
    Colours colours(kRows, std::vector<std::string>(kCols));
    // A destroyed board has emptied its cells, so place() must not be called; every colour stays
    // empty and no swap is found.
    if (grid.destroyed()) return colours;
    const auto& pictures = DataManager::instance()->gemsGraphics();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const auto& gem = grid.place(r, c)->gem();
            if (!gem || !gem->texture()) continue;
            // The colour is the one whose picture the gem shows.
            const auto& shown = gem->texture()->pixelData();
            // Compares the picture objects themselves, not their contents. A gem whose picture is
            // not in the list keeps an empty colour and is left out of swaps.
            for (const auto& [type, picture] : pictures) {
                if (picture.graph && picture.graph == shown) colours[r][c] = type;
            }
        }
    }
    return colours;
}

std::optional<MatchThreePlayer::Swap> MatchThreePlayer::pickSwap(const Colours& colours,
                                                                 const std::vector<std::string>& wanted) {
    std::optional<Swap> best;
    int bestWorth = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            // Right and down are enough: a swap is the same from either side, so each pair of
            // neighbours is tried once.
            for (const char* direction : {"right", "down"}) {
                const bool right = direction[0] == 'r';
                const int r2 = r + (right ? 0 : 1), c2 = c + (right ? 1 : 0);
                if (r2 >= kRows || c2 >= kCols || colours[r][c].empty() || colours[r2][c2].empty()) continue;
                // Swapping equal colours changes nothing.
                if (colours[r][c] == colours[r2][c2]) continue;
                Colours after = colours;
                std::swap(after[r][c], after[r2][c2]);
                // The two swapped gems differ in colour, so their runs never overlap and the
                // values can be added. A wanted run of three and an unwanted run of four give 6 +
                // 4 = 10.
                const int value = worth(after, r, c, wanted) + worth(after, r2, c2, wanted);
                // Strictly greater from a start of 0: a swap without a run is never chosen, and
                // among equals the first found stays, reading row by row and right before down.
                if (value > bestWorth) {
                    bestWorth = value;
                    best = Swap{unsigned(r), unsigned(c), direction};
                }
            }
        }
    }
    return best;
}

void MatchThreePlayer::onStep(platform::Event&) {
    auto scene = _scene.lock();
    // The scene is held weakly, so the player ends by itself when the level is gone.
    if (!scene || scene->destroyed()) {
        stop();
        return;
    }
    auto& stage = runtime().stage();
    if (const auto& tutorial = scene->matchTut(); tutorial && !tutorial->destroyed() && tutorial->stage()) {
        // Taps a point where a touch really reaches the tutorial. If there is none, this step does
        // nothing and the next one tries again.
        if (auto at = platform::hittest::pointReaching(stage, *tutorial)) {
            runtime().input().press(*at, platform::PointerInput::Kind::Touch);
            runtime().input().release(*at, platform::PointerInput::Kind::Touch);
        }
        return;
    }
    const auto& grid = scene->grid();
    if (!grid || grid->busy() || scene->blackScreen()) return;  // the board is not still yet
    std::vector<std::string> wanted;
    // Colours whose goal is already met drop out, so their runs count only once in worth.
    for (const auto& goal : scene->goals())
        if (goal.progress < goal.count) wanted.push_back(goal.colour);
    const auto swap = pickSwap(shownColours(*grid), wanted);
    if (!swap) return;  // a dead board: the clock decides
    const auto& place = grid->place(swap->row, swap->col);
    const auto from = place->localToGlobal({0, 0});
    const bool right = swap->direction == "right";
    // Just one axis changes, since the chosen swap goes right or down.
    swipe(from, {from.x + (right ? kSwipeLength : 0), from.y + (right ? 0 : kSwipeLength)});
}

// A player's swipe: a press, two moves a frame or so apart, a release.
void MatchThreePlayer::swipe(platform::Point from, platform::Point to) {
    auto& input = runtime().input();
    input.press(from, platform::PointerInput::Kind::Touch);
    auto& tweens = runtime().tweens();
    const platform::Point half{(from.x + to.x) / 2, (from.y + to.y) / 2};
    // The press happens now, the moves at kMoveMs and 2 * kMoveMs, the release at 3 * kMoveMs. A
    // swipe from x = 100 to x = 160 passes through 130. The callbacks copy the points, as the
    // locals are gone by then.
    tweens.delayedCall(kMoveMs, [half] { runtime().input().move(half, platform::PointerInput::Kind::Touch); },
                       self<MatchThreePlayer>());
    tweens.delayedCall(2 * kMoveMs, [to] { runtime().input().move(to, platform::PointerInput::Kind::Touch); },
                       self<MatchThreePlayer>());
    tweens.delayedCall(3 * kMoveMs, [to] { runtime().input().release(to, platform::PointerInput::Kind::Touch); },
                       self<MatchThreePlayer>());
}

void MatchThreePlayer::onSceneFinished(CustomEvents&) { finish("won"); }

void MatchThreePlayer::onTimeEnd(CustomEvents&) { finish("time up"); }

void MatchThreePlayer::finish(const std::string& outcome) {
    // The first outcome stands; a later event changes nothing.
    if (_result) return;
    // Keeps the player alive to the end, since the result callback may release its last owner.
    auto keep = self<MatchThreePlayer>();
    stop();
    _result = "autoplay: " + outcome + ", points " + std::to_string(Constants::TEMP_SCORE_POINTS) + ", time bonus " +
              std::to_string(Constants::TIME_TO_POINTS);
    if (_onResult) _onResult(*_result);
}
