#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 5.
class SwapPuzzle5 final : public SwapPuzzleLevel<5> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle5() override;
};
