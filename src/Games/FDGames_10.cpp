/*
 * Registers FDGames_10 by name; its behaviour comes from the FDGamesLevel template.
 */
#include "Games/FDGames_10.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_10> kRegistered("Games.FDGames_10");
}  // namespace

FDGames_10::~FDGames_10() = default;
