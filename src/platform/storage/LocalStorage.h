#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/storage/RecordStore.h"

namespace platform {

// The player's records, one file per name in one folder (the per-user folder in the game).
// A write never leaves a half-written record: the text goes to a temporary file of its own that
// is flushed to disk and then renamed over the record, and the record it replaces is kept as
// name + ".bak". Names are plain (letters, digits, '_', '-', '.'; not starting with '.'); others
// are refused. One game at a time owns the folder (claimFolder); a store that another game's lock
// keeps out, or that cannot take the lock (a read-only folder), reads but never changes anything,
// and says which it is (refusal).
class LocalStorage : public Object, public RecordStore {
public:
    static inline const std::string kBackupSuffix = ".bak";

    explicit LocalStorage(std::filesystem::path folder);
    ~LocalStorage() override;
    // The per-user folder the system gives the game, claimed; nullptr (and a log line) when there
    // is none.
    static std::shared_ptr<LocalStorage> forUser(const std::string& organisation,
                                                 const std::string& application);
    // A folder the game is told to keep its records in, claimed as the per-user one is.
    static std::shared_ptr<LocalStorage> forFolder(const std::filesystem::path& folder);

    // Takes the folder's lock for as long as this store lives and clears what cut-off writes left
    // behind. False, with a log line, when another running game holds it: this store then
    // refuses every change.
    bool claimFolder();

    static bool isValidName(const std::string& name);
    // What a cut-off write leaves: a record name, "~", the writer's process id, "-", a number.
    static bool isOwnTemporary(const std::string& fileName);
    const std::filesystem::path& folder() const { return _folder; }

    bool exists(const std::string& name) const;
    RecordRead load(const std::string& name) const override;
    RecordRead loadBackup(const std::string& name) const override;
    // Replaces the record. On failure it returns false and the record is as it was.
    bool write(const std::string& name, const std::string& text) override;
    WriteProblem refusal() const override { return _refusal; }

    // Moves a damaged record (or backup) out of the way under a new, unused name, which it returns.
    std::optional<std::string> setAside(const std::string& name) override;
    std::optional<std::string> setAsideBackup(const std::string& name) override;
    // Writes `to` with the text of `from` (the old `to` becomes its backup).
    bool copy(const std::string& from, const std::string& to);
    // Refuses to replace an existing record.
    bool rename(const std::string& from, const std::string& to);
    // True when the record is gone afterwards; its backup stays.
    bool remove(const std::string& name);

private:
    enum class Claim { Unclaimed, Owned, Refused };

    std::optional<std::filesystem::path> pathOf(const std::string& name) const;
    bool keepBackup(const std::filesystem::path& record);
    // A second name for the record beside its backup; nothing with `error` empty where links
    // cannot be made.
    std::optional<std::filesystem::path> linkTemporary(const std::filesystem::path& record,
                                                       const std::filesystem::path& backup, std::string& error);
    bool copyBackup(const std::filesystem::path& record);
    std::optional<std::string> setAsideFile(const std::string& fileName);
    bool mayChange();
    void refuseChanges(WriteProblem problem, std::string reason);

    std::filesystem::path _folder;
    Claim _claim = Claim::Unclaimed;
    // Why changes are refused: kept as it was found, for the player to be told.
    WriteProblem _refusal = WriteProblem::None;
    std::string _refusalReason;
    int _lock = -1;
};

}  // namespace platform
