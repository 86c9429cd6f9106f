/*
 * Registers FDGames_7 by name; its behaviour comes from the FDGamesLevel template.
 */
#include "Games/FDGames_7.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_7> kRegistered("Games.FDGames_7");
}  // namespace

FDGames_7::~FDGames_7() = default;
