#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 1.
class FDGames_1 final : public FDGamesLevel<1, 1> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_1() override;
};
