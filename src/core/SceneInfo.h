#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One play mode drawn for a picture: its label, the mode (a play-mode number, or a mini-game's
// name) and whether a play in it was won.
struct ModeEntry {
    std::string label;
    std::variant<int64_t, std::string> mode;
    int done = 0;
    bool operator==(const ModeEntry&) const = default;
};

// One scene slot of a mission map.
class SceneInfo {
public:
    bool isEnable = false;
    uint32_t starsNum = 0;
    std::vector<ModeEntry> modeSelectArr;  // at most 3, in the order drawn

    bool operator==(const SceneInfo&) const = default;
};
