/*
 * Registers picture 2's level under its class name string.
 */
#include "Games/SwapPuzzle2.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle2> kRegistered("Games.SwapPuzzle2");
}  // namespace

SwapPuzzle2::~SwapPuzzle2() = default;
