/*
 * Registers picture 6's level under its class name string.
 */
#include "Games/SwapPuzzle6.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle6> kRegistered("Games.SwapPuzzle6");
}  // namespace

SwapPuzzle6::~SwapPuzzle6() = default;
