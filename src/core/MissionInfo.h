#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"

// One mission: the order of its pictures, its map pattern, its points and, for a door mission,
// its own copy of the door row.
class MissionInfo {
public:
    std::vector<std::string> hoOrderArr;
    int32_t currentPattern = -1;
    uint32_t currentScore = 0;
    std::optional<DoorRow> unlockMissionArr;

    bool operator==(const MissionInfo&) const = default;
};
