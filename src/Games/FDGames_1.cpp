/*
 * Registers FDGames_1 by name; its behaviour comes from the FDGamesLevel template.
 */
#include "Games/FDGames_1.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_1> kRegistered("Games.FDGames_1");
}  // namespace

FDGames_1::~FDGames_1() = default;
