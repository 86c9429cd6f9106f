/*
 * Registers FDGames_6 by name; its behaviour comes from the FDGamesLevel template.
 */
#include "Games/FDGames_6.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_6> kRegistered("Games.FDGames_6");
}  // namespace

FDGames_6::~FDGames_6() = default;
