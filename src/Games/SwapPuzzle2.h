#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 2.
class SwapPuzzle2 final : public SwapPuzzleLevel<2> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle2() override;
};
