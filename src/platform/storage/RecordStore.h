#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

namespace platform {

// What reading a record found: its text, nothing at all, or something that cannot be read (a
// folder in its place, no permission, a failing disk).
struct RecordRead {
    enum class Status { Found, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;    // when found
    std::string reason;  // when unreadable

    static RecordRead found(std::string text) { return {Status::Found, std::move(text), {}}; }
    static RecordRead unreadable(std::string reason) { return {Status::Unreadable, {}, std::move(reason)}; }
};

// Why a record store could not change anything: the kinds the game tells the player apart.
enum class WriteProblem { None, AnotherGame, ReadOnly, NoRoom, Failed };

// Named local records (the player's saves). The file-backed store writes atomically and keeps
// the previous good copy as a backup; tests use the in-memory one.
class RecordStore {
public:
    virtual ~RecordStore() = default;

    virtual RecordRead load(const std::string& name) const = 0;
    // The record as it was before the last write.
    virtual RecordRead loadBackup(const std::string& name) const = 0;
    // The texts alone: nothing when missing or unreadable.
    std::optional<std::string> read(const std::string& name) const { return textOf(load(name)); }
    std::optional<std::string> readBackup(const std::string& name) const { return textOf(loadBackup(name)); }

    // Replaces the record; the old one becomes the backup. False, and nothing changed, on failure,
    // with the reason in lastError().
    virtual bool write(const std::string& name, const std::string& text) = 0;
    const std::string& lastError() const { return _lastError; }
    WriteProblem lastProblem() const { return _lastProblem; }
    // What refuses every change from the start (another game owns the folder, or it cannot be
    // claimed), else None.
    virtual WriteProblem refusal() const { return WriteProblem::None; }

    // Moves a damaged record (or its damaged backup) out of the way under a new name (returned),
    // never overwriting anything.
    virtual std::optional<std::string> setAside(const std::string& name) = 0;
    virtual std::optional<std::string> setAsideBackup(const std::string& name) = 0;

protected:
    bool fail(std::string reason, WriteProblem problem = WriteProblem::Failed) {
        _lastError = std::move(reason);
        _lastProblem = problem;
        return false;
    }

private:
    static std::optional<std::string> textOf(RecordRead r) {
        if (r.status != RecordRead::Status::Found) return std::nullopt;
        return std::move(r.text);
    }
    std::string _lastError;
    WriteProblem _lastProblem = WriteProblem::None;
};

// Records in memory, with the same backup and set-aside rules.
class MemoryRecordStore : public RecordStore {
public:
    RecordRead load(const std::string& name) const override { return find(_records, name); }
    RecordRead loadBackup(const std::string& name) const override { return find(_backups, name + ".bak"); }
    WriteProblem refusal() const override { return refused; }
    bool write(const std::string& name, const std::string& text) override {
        if (refused != WriteProblem::None) return fail("refused here", refused);
        if (failWrites) return fail("writes fail here", failsWith);
        if (_unreadable.count(name)) return fail("something unreadable is in the way");
        if (auto old = _records.find(name); old != _records.end()) _backups[name + ".bak"] = old->second;
        _records[name] = text;
        return true;
    }
    std::optional<std::string> setAside(const std::string& name) override { return moveAside(_records, name); }
    std::optional<std::string> setAsideBackup(const std::string& name) override {
        return moveAside(_backups, name + ".bak");
    }

    // Test hooks.
    bool failWrites = false;
    WriteProblem failsWith = WriteProblem::Failed;
    WriteProblem refused = WriteProblem::None;  // as a folder claimed by another game, or read-only
    void put(const std::string& name, const std::string& text) { _records[name] = text; }
    void putBackup(const std::string& name, const std::string& text) { _backups[name + ".bak"] = text; }
    // Something that cannot be read, nor written over, in the place of this record (or "name.bak").
    void putUnreadable(const std::string& fileName) { _unreadable.insert(fileName); }
    const std::map<std::string, std::string>& setAsideRecords() const { return _aside; }

private:
    RecordRead find(const std::map<std::string, std::string>& m, const std::string& fileName) const {
        if (_unreadable.count(fileName)) return RecordRead::unreadable("cannot be read here");
        auto it = m.find(fileName);
        if (it == m.end()) return {};
        return RecordRead::found(it->second);
    }
    std::optional<std::string> moveAside(std::map<std::string, std::string>& m, const std::string& fileName) {
        const std::string aside = fileName + ".damaged-" + std::to_string(++_asideCount);
        if (_unreadable.erase(fileName)) {
            _aside[aside] = "";
            return aside;
        }
        auto it = m.find(fileName);
        if (it == m.end()) return std::nullopt;
        _aside[aside] = it->second;
        m.erase(it);
        return aside;
    }
    std::map<std::string, std::string> _records, _backups, _aside;
    std::set<std::string> _unreadable;
    int _asideCount = 0;
};

}  // namespace platform
