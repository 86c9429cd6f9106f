/*
 * Registers picture 9's level under its class name string.
 */
#include "Games/SwapPuzzle9.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle9> kRegistered("Games.SwapPuzzle9");
}  // namespace

SwapPuzzle9::~SwapPuzzle9() = default;
