#pragma once

// How the game is being played: the story, or the endless match-three.
namespace GameMode {
constexpr unsigned STORY = 0;
constexpr unsigned ARCADE = 1;
constexpr unsigned MATCH_THREE = 2;
}  // namespace GameMode
