#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class GameInfo;

// What a kept record has won so far: the missions reached, every mission's score and every
// picture's stars. Read from the record file as the game wrote it; a later record must never have
// less. The current mission is not among them: a player may go back to an earlier mission.
struct RecordProgress {
    uint32_t biggestMission = 0, currentMission = 0;
    std::vector<uint32_t> scores;
    std::vector<std::vector<uint32_t>> stars;

    static RecordProgress of(const GameInfo& info);
    // The record in `folder`: nothing when none was written yet, `problem` set when it is there
    // but damaged or in another format.
    static std::optional<RecordProgress> read(const std::filesystem::path& folder, std::string& problem);
    // Where this has less than `before`; empty when it has at least as much everywhere.
    std::string behind(const RecordProgress& before) const;
};
