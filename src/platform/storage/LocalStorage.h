#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/storage/RecordStore.h"

namespace platform {

// The player's records, one file per name in one folder (the per-user folder in the game).
// A write never leaves a half-written record: the text goes to a temporary file that is flushed
// to disk and then renamed over the record, and the record it replaces is kept as name + ".bak".
// Names are plain (letters, digits, '_', '-', '.'; not starting with '.'); others are refused.
class LocalStorage : public Object, public RecordStore {
public:
    static inline const std::string kBackupSuffix = ".bak";

    explicit LocalStorage(std::filesystem::path folder);
    // The per-user folder the system gives the game; nullptr (and a log line) when there is none.
    static std::shared_ptr<LocalStorage> forUser(const std::string& organisation,
                                                 const std::string& application);

    static bool isValidName(const std::string& name);
    const std::filesystem::path& folder() const { return _folder; }

    bool exists(const std::string& name) const;
    // The record's text; nullopt when it is missing or unreadable.
    std::optional<std::string> read(const std::string& name) const override;
    // The record as it was before the last write.
    std::optional<std::string> readBackup(const std::string& name) const override;
    // Replaces the record. On failure it returns false and the record is as it was.
    bool write(const std::string& name, const std::string& text) override;

    // Moves a damaged record out of the way under a new, unused name, which it returns.
    std::optional<std::string> setAside(const std::string& name) override;
    // Writes `to` with the text of `from` (the old `to` becomes its backup).
    bool copy(const std::string& from, const std::string& to);
    // Refuses to replace an existing record.
    bool rename(const std::string& from, const std::string& to);
    // True when the record is gone afterwards; its backup stays.
    bool remove(const std::string& name);

private:
    std::optional<std::filesystem::path> pathOf(const std::string& name) const;
    bool keepBackup(const std::filesystem::path& record, const std::string& name);

    std::filesystem::path _folder;
};

}  // namespace platform
