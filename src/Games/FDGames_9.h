#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 9.
class FDGames_9 final : public FDGamesLevel<9, 9> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_9() override;
};
