/*
 * Registers FDGames_4 by name; its behaviour comes from the FDGamesLevel template.
 */
#include "Games/FDGames_4.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_4> kRegistered("Games.FDGames_4");
}  // namespace

FDGames_4::~FDGames_4() = default;
