/*
 * Takes a snapshot of what a player has won, either from the game's live data or from the record
 * file, and compares two snapshots. Reading a file goes through the game's own loader and then
 * through the same conversion as live data, so the two kinds can be compared directly. The
 * comparison stops at the first loss and describes it in words.
 */
#include "RecordProgress.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/GameInfo.h"
#include "core/SaveData.h"

RecordProgress RecordProgress::of(const GameInfo& info) {
    RecordProgress p;
    p.biggestMission = info.biggestMission();
    p.currentMission = info.currentMission();
    for (const auto& mission : info.missionInfo) p.scores.push_back(mission.currentScore);
    for (const auto& mission : info.sceneInfo) {
        auto& row = p.stars.emplace_back();
        for (const auto& slot : mission) row.push_back(slot.starsNum);
    }
    return p;
}

std::optional<RecordProgress> RecordProgress::read(const std::filesystem::path& folder,
                                                   std::string& problem) {
    problem.clear();
    const auto path = folder / SaveData::recordName();
    std::ifstream file(path, std::ios::binary);
    // No file is not a problem: the result is empty and problem stays empty, which is how a caller
    // tells it from a damaged record.
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends in the branch below.
    const auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_object()) {
        problem = "the record is not whole JSON: " + text.str().substr(0, 200);
        return std::nullopt;
    }
    if (parsed.value("format", std::string()) != SaveData::kFormat) {
        problem = "the record is in another format: " + parsed.value("format", std::string("(none)"));
        return std::nullopt;
    }
    bool newer = false;
    auto info = SaveData::fromText(text.str(), &newer);
    if (!info || newer) {
        problem = "the game cannot load the record: " + text.str().substr(0, 200);
        return std::nullopt;
    }
    return of(*info);
}

std::string RecordProgress::behind(const RecordProgress& before) const {
    if (biggestMission < before.biggestMission)
        return "biggest mission " + std::to_string(biggestMission) + " after " +
               std::to_string(before.biggestMission);
    for (std::size_t m = 0; m < before.scores.size(); ++m) {
        // An entry that is absent now counts as 0. Going from {5, 3} to {5} reports mission 1 with
        // score 0 after 3, but going from {5, 0} to {5} loses nothing.
        const uint32_t now = m < scores.size() ? scores[m] : 0;
        if (now < before.scores[m])
            return "mission " + std::to_string(m) + " score " + std::to_string(now) + " after " +
                   std::to_string(before.scores[m]);
    }
    for (std::size_t m = 0; m < before.stars.size(); ++m)
        for (std::size_t s = 0; s < before.stars[m].size(); ++s) {
            const uint32_t now = m < stars.size() && s < stars[m].size() ? stars[m][s] : 0;
            if (now < before.stars[m][s])
                return "mission " + std::to_string(m) + " picture " + std::to_string(s) + " stars " +
                       std::to_string(now) + " after " + std::to_string(before.stars[m][s]);
        }
    return {};
}
