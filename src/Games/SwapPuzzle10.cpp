/*
 * Registers picture 10's level under its class name string.
 */
#include "Games/SwapPuzzle10.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle10> kRegistered("Games.SwapPuzzle10");
}  // namespace

SwapPuzzle10::~SwapPuzzle10() = default;
