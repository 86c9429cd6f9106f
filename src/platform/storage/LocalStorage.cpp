#include "platform/storage/LocalStorage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr std::size_t kMaxNameLength = 200;
// Record names cannot contain '~', so these never collide with a record.
constexpr const char* kTemporarySuffix = "~";
constexpr const char* kSetAsideSuffix = ".damaged";

std::string errorText() {
    return std::strerror(errno);
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

bool isRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isPresent(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> readWhole(const std::filesystem::path& path, bool quietWhenMissing) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (!(quietWhenMissing && errno == ENOENT))
            log("LocalStorage: cannot read ", path.string(), ": ", errorText());
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            log("LocalStorage: cannot read ", path.string(), ": ", errorText());
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// Writes the whole text and flushes it to the disk before returning; removes the file on failure.
bool writeDurably(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("LocalStorage: cannot write ", path.string(), ": ", errorText());
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(put);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) log("LocalStorage: cannot write ", path.string(), ": ", errorText());
    if (::close(fd) != 0 && ok) {
        log("LocalStorage: cannot write ", path.string(), ": ", errorText());
        ok = false;
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// Makes a rename in the folder survive a power cut; not every file system allows it.
void flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    log("LocalStorage: cannot rename ", from.string(), " to ", to.string(), ": ", errorText());
    return false;
}

}  // namespace

LocalStorage::LocalStorage(std::filesystem::path folder) : _folder(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) log("LocalStorage: cannot create folder ", _folder.string(), ": ", error.message());
}

std::shared_ptr<LocalStorage> LocalStorage::forUser(const std::string& organisation,
                                                    const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) {
        log("LocalStorage: no per-user folder: ", SDL_GetError());
        return nullptr;
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return make<LocalStorage>(folder);
}

bool LocalStorage::isValidName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    for (unsigned char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

std::optional<std::filesystem::path> LocalStorage::pathOf(const std::string& name) const {
    if (!isValidName(name)) {
        log("LocalStorage: refused record name \"", name.substr(0, kMaxNameLength), "\"");
        return std::nullopt;
    }
    return _folder / name;
}

bool LocalStorage::exists(const std::string& name) const {
    auto path = pathOf(name);
    return path && isRegularFile(*path);
}

std::optional<std::string> LocalStorage::read(const std::string& name) const {
    auto path = pathOf(name);
    if (!path) return std::nullopt;
    return readWhole(*path, true);
}

std::optional<std::string> LocalStorage::readBackup(const std::string& name) const {
    auto path = pathOf(name);
    if (!path) return std::nullopt;
    return readWhole(withSuffix(*path, kBackupSuffix), true);
}

bool LocalStorage::write(const std::string& name, const std::string& text) {
    auto path = pathOf(name);
    if (!path) return false;
    const auto temporary = withSuffix(*path, kTemporarySuffix);
    if (!writeDurably(temporary, text)) return false;
    if (isPresent(*path) && !keepBackup(*path, name)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (!renameFile(temporary, *path)) {
        ::unlink(temporary.c_str());
        return false;
    }
    flushFolder(_folder);
    return true;
}

// The backup is replaced the same careful way, so a cut during it leaves the old backup.
bool LocalStorage::keepBackup(const std::filesystem::path& record, const std::string& name) {
    auto current = readWhole(record, false);
    if (!current) return false;
    const auto backup = withSuffix(record, kBackupSuffix);
    const auto temporary = withSuffix(backup, kTemporarySuffix);
    if (!writeDurably(temporary, *current)) return false;
    if (!renameFile(temporary, backup)) {
        ::unlink(temporary.c_str());
        log("LocalStorage: no backup of ", name, ", record left as it was");
        return false;
    }
    return true;
}

std::optional<std::string> LocalStorage::setAside(const std::string& name) {
    auto path = pathOf(name);
    if (!path) return std::nullopt;
    if (!isPresent(*path)) {
        log("LocalStorage: nothing to set aside for ", name);
        return std::nullopt;
    }
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::string candidate = name + kSetAsideSuffix;
        if (attempt > 1) candidate += "-" + std::to_string(attempt);
        const auto target = _folder / candidate;
        if (isPresent(target)) continue;
        if (!renameFile(*path, target)) return std::nullopt;
        flushFolder(_folder);
        log("LocalStorage: damaged record ", name, " set aside as ", candidate);
        return candidate;
    }
    log("LocalStorage: no free name to set ", name, " aside");
    return std::nullopt;
}

bool LocalStorage::copy(const std::string& from, const std::string& to) {
    if (!pathOf(to)) return false;
    auto text = read(from);
    if (!text) {
        log("LocalStorage: cannot copy missing record ", from);
        return false;
    }
    return write(to, *text);
}

bool LocalStorage::rename(const std::string& from, const std::string& to) {
    auto source = pathOf(from);
    auto target = pathOf(to);
    if (!source || !target) return false;
    if (!isRegularFile(*source)) {
        log("LocalStorage: cannot rename missing record ", from);
        return false;
    }
    if (isPresent(*target)) {
        log("LocalStorage: will not rename ", from, " over existing record ", to);
        return false;
    }
    if (!renameFile(*source, *target)) return false;
    flushFolder(_folder);
    return true;
}

bool LocalStorage::remove(const std::string& name) {
    auto path = pathOf(name);
    if (!path) return false;
    if (::unlink(path->c_str()) == 0 || errno == ENOENT) return true;
    log("LocalStorage: cannot remove ", name, ": ", errorText());
    return false;
}

}  // namespace platform
