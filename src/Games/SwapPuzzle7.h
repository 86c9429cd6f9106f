#pragma once
#include "Games/SwapPuzzleLevel.h"

// The swap-puzzle level of picture 7.
class SwapPuzzle7 final : public SwapPuzzleLevel<7> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SwapPuzzle7() override;
};
