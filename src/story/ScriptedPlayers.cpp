/*
 * Finds the automatic player that fits a made scene by trying its type against one kind after
 * another. The player gets the scene and the result callback, and the first match wins.
 */
#include "story/ScriptedPlayers.h"

#include "Games/BaseFDGames.h"
#include "Games/BaseMiniGame.h"
#include "Games/FDScriptedPlayer.h"
#include "Games/MatchThree/MatchThreePlayer.h"
#include "Games/MatchThree/Scene.h"
#include "Games/MemoryAutoPlayer.h"
#include "Games/SwapPuzzle.h"
#include "Games/SwapPuzzleScriptedPlayer.h"
#include "hoengine/AutoPlayer.h"
#include "hoengine/BaseHO.h"

using platform::make;

// A null `made` fails every cast and so gives nullptr too. Only the branch that returns moves
// `onResult`, so it is still whole for each later test.
std::shared_ptr<platform::Object> ScriptedPlayers::forScene(const std::shared_ptr<platform::Object>& made,
                                                            Result onResult) {
    if (auto scene = std::dynamic_pointer_cast<BaseHO>(made))
        return make<AutoPlayer>(scene, std::move(onResult));
    // A mini-game that `plays` turns down falls through to the tests below.
    if (auto game = std::dynamic_pointer_cast<BaseMiniGame>(made); game && MemoryAutoPlayer::plays(*game))
        return make<MemoryAutoPlayer>(game, std::move(onResult));
    if (auto fd = std::dynamic_pointer_cast<BaseFDGames>(made))
        return make<FDScriptedPlayer>(fd, std::move(onResult));
    if (auto puzzle = std::dynamic_pointer_cast<SwapPuzzle>(made))
        return make<SwapPuzzleScriptedPlayer>(puzzle, std::move(onResult));
    if (auto board = std::dynamic_pointer_cast<Scene>(made))
        return make<MatchThreePlayer>(board, std::move(onResult));
    return nullptr;
}
