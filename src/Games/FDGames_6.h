#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 6.
class FDGames_6 final : public FDGamesLevel<6, 6> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_6() override;
};
