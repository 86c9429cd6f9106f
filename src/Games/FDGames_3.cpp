/*
 * Registers FDGames_3 by name; its behaviour comes from the FDGamesLevel template.
 */
#include "Games/FDGames_3.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_3> kRegistered("Games.FDGames_3");
}  // namespace

FDGames_3::~FDGames_3() = default;
