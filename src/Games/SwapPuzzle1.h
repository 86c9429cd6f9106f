#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 1.
class SwapPuzzle1 final : public SwapPuzzleLevel<1> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle1() override;
};
