#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 8.
class SwapPuzzle8 final : public SwapPuzzleLevel<8> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle8() override;
};
