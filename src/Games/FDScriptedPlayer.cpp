/*
 * Plays find the differences through pointer input. A step either taps the first difference it can
 * reach or starts a drag; from then on the frame clock moves the drag through onFrame() until
 * endDrag() lets go. _pressAt is both the press point and the sign that a drag is under way: while
 * it is set, steps do nothing. The game is held weakly, so each entry point checks that it still
 * exists.
 */
#include "Games/FDScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "Games/BaseFDGames.h"
#include "Games/FDItem.h"
#include "platform/core/Runtime.h"
#include "platform/time/Clock.h"

namespace {
platform::Clock& frameClock() {
    return platform::Runtime::current().clock();
}
constexpr double kPressY = 590;  // the bottom band, where no object lies
constexpr double kCloseEnough = 12;

// Whether some of a copy stands in the window of its half, where a tap may reach it.
bool inItsWindow(const BaseFDGames& game, const FDItem& copy) {
    const platform::Rectangle r = copy.getBounds(nullptr);
    const bool left = copy.parent() == game.side1().get();
    const double from = left ? 0 : BaseFDGames::kHalfWidth, to = from + BaseFDGames::kHalfWidth;
    // Any overlap counts, but a copy that only touches the window's edge is outside.
    return r.x + r.width > from && r.x < to;
}
}  // namespace

// The base is initialised first and takes its own copy of `game`, so the move into _fd must stay
// in the member list.
FDScriptedPlayer::FDScriptedPlayer(std::weak_ptr<BaseFDGames> game, Result onResult)
    : MiniGameScriptedPlayer(game, kStepMs, std::move(onResult)), _fd(std::move(game)) {}

// Ends a drag cut short, or the clock would go on calling a dead object and the pointer would stay
// down.
FDScriptedPlayer::~FDScriptedPlayer() {
    endDrag();
}

void FDScriptedPlayer::step(platform::DisplayObject&) {
    auto game = _fd.lock();
    if (!game || _pressAt) return;
    const auto left = game->differencesLeft();  // a find changes the list
    for (const auto& shown : left) {
        auto* copy = dynamic_cast<FDItem*>(shown.get());
        if (!copy || copy->taken()) continue;
        // Both copies are tried, since one may be in its window while the other is scrolled out or
        // has no reachable point.
        for (const auto& either : {game->copy(copy->name), game->twinOf(*copy)}) {
            if (!either || !inItsWindow(*game, *either)) continue;
            if (auto point = reaching(*either)) {
                tap(*point);
                return;
            }
        }
    }
    startDrag(*game);
}

// Toward the first difference left: its side-1 copy in the middle of the left window.
void FDScriptedPlayer::startDrag(BaseFDGames& game) {
    if (game.differencesLeft().empty()) return;
    auto* first = dynamic_cast<FDItem*>(game.differencesLeft().front().get());
    if (!first) return;
    auto one = first->parent() == game.side1().get() ? game.copy(first->name) : game.twinOf(*first);
    if (!one) return;
    const double middle = one->x() + one->width() / 2;
    // A copy whose middle is at kHalfWidth wants -kHalfWidth / 2. One at a quarter of it would
    // want a positive x and is held at 0, so a copy near the room's edge is not centred.
    _wantedX = std::clamp(BaseFDGames::kHalfWidth / 2 - middle, -BaseFDGames::kHalfWidth, 0.0);
    const double now = game.side1()->x();
    // Near enough already: a drag could bring nothing new into view.
    if (std::abs(now - _wantedX) <= kCloseEnough) return;
    // A pointer left of its press brings the right of the room into view.
    _direction = _wantedX < now ? -1 : 1;
    // The start leaves room for the pull: 450 goes to 300, 600 goes to 750.
    _pressAt = platform::Point{_direction < 0 ? 450.0 : 600.0, kPressY};
    _frames = 0;
    press(*_pressAt);
    frameClock().frames().listen(platform::Clock::kEnterFrame, this, &FDScriptedPlayer::onFrame);
}

void FDScriptedPlayer::onFrame(platform::Event&) {
    auto game = _fd.lock();
    // The pointer is released even when the game has gone in mid-drag.
    if (!game || game->destroyed() || !_pressAt) {
        endDrag();
        return;
    }
    const double now = game->side1()->x();
    // One-sided on purpose, so overshooting also ends the drag: pulling left toward -200 stops at
    // -188 or anything lower.
    const bool there = _direction < 0 ? now <= _wantedX + kCloseEnough : now >= _wantedX - kCloseEnough;
    // Lets 150 moves through and gives up on the next frame, in case the halves never reach the
    // target.
    if (there || ++_frames > kMaxDragFrames) {
        endDrag();
        return;
    }
    move({_pressAt->x + _direction * kDragReach, kPressY});
}

void FDScriptedPlayer::endDrag() {
    if (!_pressAt) return;
    // Worked out before the reset, which clears the press point it needs.
    const platform::Point at{_pressAt->x + _direction * kDragReach, kPressY};
    _pressAt.reset();
    // The destructor may run after the runtime is gone, when there is no clock to leave and no
    // pointer to release.
    if (platform::Runtime::hasCurrent()) {
        frameClock().frames().unlisten(platform::Clock::kEnterFrame, this, &FDScriptedPlayer::onFrame);
        release(at);
    }
}
