#pragma once
#include <string>

// A controller's record of the player's current choice on the mission map.
struct GameConf {
    unsigned currentSceneNum = 0;  // the picture slot, 0..13
    std::string mode;              // the game type: "ho", "math", "mem", ...
    std::string currentModeNum;    // for "ho", the scene number N of SceneHO_N
};
