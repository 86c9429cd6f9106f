/*
 * Registers picture 4's level under its class name string.
 */
#include "Games/SwapPuzzle4.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle4> kRegistered("Games.SwapPuzzle4");
}  // namespace

SwapPuzzle4::~SwapPuzzle4() = default;
