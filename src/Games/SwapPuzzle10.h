#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 10.
class SwapPuzzle10 final : public SwapPuzzleLevel<10> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle10() override;
};
