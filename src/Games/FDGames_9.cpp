/*
 * Registers FDGames_9 by name; its behaviour comes from the FDGamesLevel template.
 */
#include "Games/FDGames_9.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_9> kRegistered("Games.FDGames_9");
}  // namespace

FDGames_9::~FDGames_9() = default;
