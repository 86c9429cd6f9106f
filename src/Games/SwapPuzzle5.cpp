/*
 * Registers picture 5's level under its class name string.
 */
#include "Games/SwapPuzzle5.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle5> kRegistered("Games.SwapPuzzle5");
}  // namespace

SwapPuzzle5::~SwapPuzzle5() = default;
