#pragma once
#include <map>
#include <optional>
#include <string>

namespace platform {

// Named local records (the player's saves). The file-backed store writes atomically and keeps
// the previous good copy as a backup; tests use the in-memory one.
class RecordStore {
public:
    virtual ~RecordStore() = default;

    virtual std::optional<std::string> read(const std::string& name) const = 0;
    virtual std::optional<std::string> readBackup(const std::string& name) const = 0;
    // Replaces the record; the old one becomes the backup. False, and nothing changed, on failure.
    virtual bool write(const std::string& name, const std::string& text) = 0;
    // Moves a damaged record out of the way under a new name (returned), never overwriting anything.
    virtual std::optional<std::string> setAside(const std::string& name) = 0;
};

// Records in memory, with the same backup and set-aside rules.
class MemoryRecordStore : public RecordStore {
public:
    std::optional<std::string> read(const std::string& name) const override { return find(_records, name); }
    std::optional<std::string> readBackup(const std::string& name) const override { return find(_backups, name); }
    bool write(const std::string& name, const std::string& text) override {
        if (failWrites) return false;
        if (auto old = find(_records, name)) _backups[name] = *old;
        _records[name] = text;
        return true;
    }
    std::optional<std::string> setAside(const std::string& name) override {
        auto it = _records.find(name);
        if (it == _records.end()) return std::nullopt;
        const std::string aside = name + ".damaged-" + std::to_string(++_asideCount);
        _aside[aside] = it->second;
        _records.erase(it);
        return aside;
    }

    // Test hooks.
    bool failWrites = false;
    void put(const std::string& name, const std::string& text) { _records[name] = text; }
    void putBackup(const std::string& name, const std::string& text) { _backups[name] = text; }
    const std::map<std::string, std::string>& setAsideRecords() const { return _aside; }

private:
    static std::optional<std::string> find(const std::map<std::string, std::string>& m, const std::string& name) {
        auto it = m.find(name);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> _records, _backups, _aside;
    int _asideCount = 0;
};

}  // namespace platform
