/*
 * Plays the swap puzzle by tapping pieces, keeping the first pick between steps in a weak pointer.
 * One step taps a misplaced piece, and the next taps the piece standing on its home, so the swap
 * sends the first one home.
 */
#include "Games/SwapPuzzleScriptedPlayer.h"

#include "Games/PieceSwap.h"
#include "Games/SwapPuzzle.h"

namespace {
// Compares exactly, so a piece even slightly off the point does not count.
bool at(const PieceSwap& piece, platform::Point p) {
    return piece.x() == p.x && piece.y() == p.y;
}

// The piece that stands on a point, if one does.
std::shared_ptr<PieceSwap> standingOn(const SwapPuzzle& puzzle, platform::Point p) {
    for (const auto& piece : puzzle.pieces())
        if (at(*piece, p)) return piece;
    return nullptr;
}
}  // namespace

SwapPuzzleScriptedPlayer::SwapPuzzleScriptedPlayer(std::weak_ptr<SwapPuzzle> puzzle, Result onResult)
    : MiniGameScriptedPlayer(std::move(puzzle), kStepMs, std::move(onResult)) {}

void SwapPuzzleScriptedPlayer::step(platform::DisplayObject& game) {
    auto* puzzle = dynamic_cast<SwapPuzzle*>(&game);
    if (!puzzle) return;
    if (auto picked = _pick.lock()) {
        // Cleared before the checks, so a second tap that cannot be made drops the pick and the
        // next step chooses afresh.
        _pick.reset();
        auto other = standingOn(*puzzle, picked->_correctPos);
        if (other && other->listening() && picked->listening()) {
            if (auto point = reaching(*other)) tap(*point);
        }
        return;
    }
    for (const auto& piece : puzzle->pieces()) {
        if (!piece->listening() || at(*piece, piece->_correctPos)) continue;
        auto other = standingOn(*puzzle, piece->_correctPos);
        // A home with nobody on it, or with a piece that is not listening, leaves no second tap to
        // make.
        if (!other || !other->listening()) continue;
        if (auto point = reaching(*piece)) {
            tap(*point);
            _pick = piece;
            return;
        }
    }
}
