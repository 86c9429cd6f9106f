#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 8.
class FDGames_8 final : public FDGamesLevel<8, 8> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_8() override;
};
