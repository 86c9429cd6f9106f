#pragma once
#include "Games/FDGamesLevel.h"

// The find-the-differences level in room 7.
class FDGames_7 final : public FDGamesLevel<7, 7> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~FDGames_7() override;
};
