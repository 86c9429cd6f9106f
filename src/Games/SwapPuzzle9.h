#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 9.
class SwapPuzzle9 final : public SwapPuzzleLevel<9, -168> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle9() override;
};
