#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/storage/RecordStore.h"

class GameInfo;

// The player's record in local storage, one per difficulty, named gameName + the difficulty
// digit. Written whole at the save points; loaded once at start-up. A damaged or unreadable
// record is set aside (never overwritten), the backup is tried and, when good, written back as
// the record at once; a damaged backup is set aside too; then the game starts fresh. A record of a
// newer format is no damage: it and its backup are left alone and the run plays without saving.
// While saves are off the menu and the mission map say so in one line (savesOff).
class SaveData {
public:
    // Why saves are off this run, if they are.
    enum class SavesOff { No, NewerRecord, AnotherGame, ReadOnly, NoRoom, Failed };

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
    // Parses and validates a record: nothing when it cannot be trusted, or when it is of a newer
    // format (then `newer` is set).
    static std::shared_ptr<GameInfo> fromText(const std::string& text, bool* newer = nullptr);

    // No while the last save was written (or none was tried) and nothing keeps saves off; else
    // the real reason: a newer build's record, the folder another game's or read-only (known
    // from the start), or the last write's failure (a full disk, another).
    static SavesOff savesOff();
    static SavesOff savesOffFor(platform::WriteProblem problem);
    // The localisation identifier of the line that says so; empty for No.
    static const char* savesOffText(SavesOff why);
};
