#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class GameInfo;

// The player's record in local storage, one per difficulty, named gameName + the difficulty
// digit. Written whole at the save points; loaded once at start-up. A damaged or unreadable
// record is set aside (never overwritten), the backup is tried and, when good, written back as
// the record at once; a damaged backup is set aside too; then the game starts fresh. The player
// sees nothing either way.
class SaveData {
public:
    static inline std::string gameName = "Gloamhall3";
    static constexpr int kFormatVersion = 1;
    static inline const std::string kFormat = "Gloamhall3-save";

    // Stamps timeShutDown (now, or the given stamp) and writes the record. False if the write
    // failed (logged once a run with the reason; the record in memory keeps its new stamp).
    static bool saveData(GameInfo& info, std::optional<double> stamp = std::nullopt);
    // The saved record of the current difficulty, or nullptr (none, or nothing usable).
    static std::shared_ptr<GameInfo> loadData();
    static bool exist() { return true; }

    static std::string recordName();
    static std::string toText(const GameInfo& info);
    // Parses and validates a record: nothing when it cannot be trusted.
    static std::shared_ptr<GameInfo> fromText(const std::string& text);
};
