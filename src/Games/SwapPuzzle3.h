#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 3.
class SwapPuzzle3 final : public SwapPuzzleLevel<3> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle3() override;
};
