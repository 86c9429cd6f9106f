/*
 * Registers FDGames_5 by name; the template arguments pair level 5 with room 11.
 */
#include "Games/FDGames_5.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<FDGames_5> kRegistered("Games.FDGames_5");
}  // namespace

FDGames_5::~FDGames_5() = default;
