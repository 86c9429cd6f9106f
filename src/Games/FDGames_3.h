#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 3.
class FDGames_3 final : public FDGamesLevel<3, 3> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_3() override;
};
