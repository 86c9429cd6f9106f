/*
 * Registers picture 3's level under its class name string.
 */
#include "Games/SwapPuzzle3.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle3> kRegistered("Games.SwapPuzzle3");
}  // namespace

SwapPuzzle3::~SwapPuzzle3() = default;
