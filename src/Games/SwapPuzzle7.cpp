/*
 * Registers picture 7's level under its class name string.
 */
#include "Games/SwapPuzzle7.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle7> kRegistered("Games.SwapPuzzle7");
}  // namespace

SwapPuzzle7::~SwapPuzzle7() = default;
