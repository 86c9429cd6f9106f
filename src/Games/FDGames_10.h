#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 10.
class FDGames_10 final : public FDGamesLevel<10, 10> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_10() override;
};
