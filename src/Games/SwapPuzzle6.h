#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 6.
class SwapPuzzle6 final : public SwapPuzzleLevel<6> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle6() override;
};
