/*
 * Registers picture 1's level under its class name string.
 */
#include "Games/SwapPuzzle1.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle1> kRegistered("Games.SwapPuzzle1");
}  // namespace

SwapPuzzle1::~SwapPuzzle1() = default;
