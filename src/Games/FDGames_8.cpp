/*
 * Registers FDGames_8 by name; its behaviour comes from the FDGamesLevel template.
 */
#include "Games/FDGames_8.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_8> kRegistered("Games.FDGames_8");
}  // namespace

FDGames_8::~FDGames_8() = default;
