#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 4.
class SwapPuzzle4 final : public SwapPuzzleLevel<4, -168> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle4() override;
};
