/*
 * Registers FDGames_2 by name; its behaviour comes from the FDGamesLevel template.
 */
#include "Games/FDGames_2.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_2> kRegistered("Games.FDGames_2");
}  // namespace

FDGames_2::~FDGames_2() = default;
