#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 4.
class FDGames_4 final : public FDGamesLevel<4, 4> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_4() override;
};
