#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 11.
class FDGames_5 final : public FDGamesLevel<5, 11> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_5() override;
};
