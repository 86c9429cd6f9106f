#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 2.
class FDGames_2 final : public FDGamesLevel<2, 2> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_2() override;
};
