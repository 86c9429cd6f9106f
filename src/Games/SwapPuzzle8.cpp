/*
 * Registers picture 8's level under its class name string.
 */
#include "Games/SwapPuzzle8.h"

#include "platform/core/ClassRegistry.h"

namespace {
const platform::RegisterClass<SwapPuzzle8> kRegistered("Games.SwapPuzzle8");
}  // namespace

SwapPuzzle8::~SwapPuzzle8() = default;
