#pragma once
#include <memory>

#include "Games/MiniGameScriptedPlayer.h"

class PieceSwap;
class SwapPuzzle;

// The launcher's player of the swap puzzle: a tap on a piece away from home, then a tap on the
// piece that stands on that home, one tap a step, until the picture is whole.
class SwapPuzzleScriptedPlayer : public MiniGameScriptedPlayer {
public:
    static constexpr int64_t kStepMs = 700;

    SwapPuzzleScriptedPlayer(std::weak_ptr<SwapPuzzle> puzzle, Result onResult);

protected:
    void step(platform::DisplayObject& game) override;

private:
    std::weak_ptr<PieceSwap> _pick;
};
