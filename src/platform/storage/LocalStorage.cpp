/*
 * Keeps named text records as files in one folder, each replaced whole through a temporary file.
 * forFolder() locks the folder through claimFolder(); if that fails, records can still be read,
 * but mayChange() turns changes down with the reason kept. write() puts the text in a temporary
 * file, makes the present record its backup and renames the temporary over the record. The helpers
 * leave the cause of a failure in errno for problemOf(), so clean-up on the way must not disturb
 * it.
 */
#include "platform/storage/LocalStorage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Suffixes are added to a name later, so it has to stay well below the 255 bytes that common file
// systems allow.
constexpr std::size_t kMaxNameLength = 200;
// Record names cannot contain '~', so these never collide with a record.
constexpr const char* kTemporaryMark = "~";
// Made of characters a record name may hold, so a file set aside can be loaded under its new name
// if that is not too long.
constexpr const char* kSetAsideSuffix = ".damaged";
// Record names cannot start with '.'.
constexpr const char* kLockName = ".lock";

// Reads errno, so it has to be called before any other system call can change it.
std::string errorText() {
    return std::strerror(errno);
}

// What an error of the system means for the player: a folder that takes no files, no room left,
// or another failure.
WriteProblem problemOf(int error) {
    switch (error) {
        case EROFS:
        case EACCES:
        case EPERM: return WriteProblem::ReadOnly;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return WriteProblem::NoRoom;
        default: return WriteProblem::Failed;
    }
}

// Runs `cleanUp` without losing the error that made it necessary.
template <class F>
void keepingError(F cleanUp) {
    // close() and unlink() may set errno themselves, while the caller still has to pass the first
    // error to problemOf().
    const int error = errno;
    cleanUp();
    errno = error;
}

// Appends to the whole name and replaces no extension: "save.txt" with ".damaged" gives
// "save.txt.damaged".
std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// stat() follows links, so a link to a regular file counts, while a folder does not.
bool isRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// lstat() looks at the name itself: a link whose target is gone still takes the name and counts as
// present.
bool isPresent(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

RecordRead readWhole(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file gives the default RecordRead. Any other failure carries a reason, so
        // an absent record can be told from one that cannot be read.
        if (errno == ENOENT) return {};
        return RecordRead::unreadable("cannot read " + path.string() + ": " + errorText());
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal came before any data was read; nothing is lost by asking again.
            if (errno == EINTR) continue;
            // Built before close(), which could replace the errno that the text is made from.
            RecordRead failed = RecordRead::unreadable("cannot read " + path.string() + ": " + errorText());
            ::close(fd);
            return failed;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return RecordRead::found(std::move(text));
}

// A fresh temporary name beside `path`: "~", the process id, "-", a number.
std::filesystem::path temporaryName(const std::filesystem::path& path) {
    // The counter is shared by the whole process and moves on with each call, so a retry gets
    // another name: "save~412-7", then "save~412-8".
    static std::atomic<unsigned> counter{0};
    return withSuffix(path, kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

// A temporary file of its own beside `path`, made exclusively and never through a link, so no
// other file is written and two writers never share one.
int openTemporary(const std::filesystem::path& path, std::filesystem::path& temporary, std::string& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(path);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a name already taken is worth another try; a full or read-only folder would fail
        // the same way each time.
        if (errno != EEXIST) {
            error = "cannot write " + temporary.string() + ": " + errorText();
            return -1;
        }
    }
    error = "no free temporary name beside " + path.string();
    return -1;
}

// Writes the whole text to a new temporary file beside `path` and flushes it to the disk; its
// name, or nothing (and the reason) with the file gone.
std::optional<std::filesystem::path> writeTemporary(const std::filesystem::path& path, const std::string& text,
                                                    std::string& error) {
    std::filesystem::path temporary;
    const int fd = openTemporary(path, temporary, error);
    if (fd < 0) return std::nullopt;
    bool ok = true;
    std::size_t done = 0;
    // write() may take less than it was given: of 10000 bytes it may take 4096, and the next round
    // offers the other 5904. An empty text skips the loop and leaves an empty file.
    while (ok && done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write of 0 bytes sets no errno. ENOSPC is put there so that the message and
            // problemOf() have a cause, here no room.
            if (put == 0) errno = ENOSPC;
            ok = false;
        } else {
            done += static_cast<std::size_t>(put);
        }
    }
    // The data must be on the disk before the caller renames the file; otherwise a power cut could
    // leave the new name on a file without its text.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) {
        error = "cannot write " + temporary.string() + ": " + errorText();
        keepingError([fd] { ::close(fd); });
    } else if (::close(fd) != 0) {
        // close() can be the first to report a failed write, so its result counts too. The
        // descriptor is not closed a second time.
        error = "cannot write " + temporary.string() + ": " + errorText();
        ok = false;
    }
    if (ok) return temporary;
    keepingError([&] { ::unlink(temporary.c_str()); });
    return std::nullopt;
}

// Makes a rename in the folder survive a power cut; not every file system allows it.
void flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool isDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// rename() replaces an existing target in one step. The callers that must not overwrite anything
// check isPresent() first.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = "cannot rename " + from.string() + " to " + to.string() + ": " + errorText();
    return false;
}

}  // namespace

LocalStorage::LocalStorage(std::filesystem::path folder) : _folder(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // Failure is only logged here. claimFolder() then cannot open its lock file and refuses
    // changes.
    if (error) log("LocalStorage: cannot create folder ", _folder.string(), ": ", error.message());
}

LocalStorage::~LocalStorage() {
    if (_lock >= 0) ::close(_lock);  // the lock ends with it
}

std::shared_ptr<LocalStorage> LocalStorage::forUser(const std::string& organisation,
                                                    const std::string& application) {
    // SDL allocates this string and also creates the folder; the path is copied before SDL_free()
    // releases it.
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) {
        log("LocalStorage: no per-user folder: ", SDL_GetError());
        return nullptr;
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return forFolder(folder);
}

// The storage is returned even when the claim fails, so the game can still load its records.
std::shared_ptr<LocalStorage> LocalStorage::forFolder(const std::filesystem::path& folder) {
    auto storage = make<LocalStorage>(folder);
    storage->claimFolder();
    return storage;
}

// Takes the folder for this process, or notes why it could not. Once owned, further calls do
// nothing; after a refusal, a further call tries again.
bool LocalStorage::claimFolder() {
    if (_claim == Claim::Owned) return true;
    const auto lockPath = _folder / kLockName;
    // The lock belongs to the open descriptor and not to the file's existence, so a lock file left
    // by an earlier run does no harm. O_CLOEXEC keeps a program started from here from inheriting
    // the descriptor and holding the lock after the game ends.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        refuseChanges(problemOf(errno), "cannot lock " + lockPath.string() + ": " + errorText());
        log("LocalStorage: ", _refusalReason, "; the game will not save");
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // LOCK_NB makes flock() return at once with EWOULDBLOCK when another holds the lock. This
        // and the text are taken before close() can change errno.
        const bool held = errno == EWOULDBLOCK;
        const std::string reason = errorText();
        ::close(fd);
        if (held) {
            refuseChanges(WriteProblem::AnotherGame, "another game owns " + _folder.string());
            log("LocalStorage: another game is running on ", _folder.string(), "; this one will not save");
        } else {
            refuseChanges(WriteProblem::Failed, "cannot lock " + lockPath.string() + ": " + reason);
            log("LocalStorage: ", _refusalReason, "; the game will not save");
        }
        return false;
    }
    // Kept open for as long as the storage lives, since closing it would give the lock up.
    _lock = fd;
    _claim = Claim::Owned;
    // Nobody else writes here now: what cut-off writes left behind can go, and nothing else.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        if (isOwnTemporary(entry.path().filename().string()) && !entry.is_directory(error)) {
            ::unlink(entry.path().c_str());
        }
    }
    return true;
}

// Tells whether temporaryName() could have made this name: a valid record name, "~", digits, "-",
// digits. "save~412-7" passes; "save~412-" fails for its empty number and "~412-7" for its empty
// record name.
bool LocalStorage::isOwnTemporary(const std::string& fileName) {
    const std::size_t mark = fileName.find(kTemporaryMark);
    if (mark == std::string::npos || !isValidName(fileName.substr(0, mark))) return false;
    const std::string tail = fileName.substr(mark + 1);
    const std::size_t dash = tail.find('-');
    return dash != std::string::npos && isDigits(tail.substr(0, dash)) && isDigits(tail.substr(dash + 1));
}

void LocalStorage::refuseChanges(WriteProblem problem, std::string reason) {
    _claim = Claim::Refused;
    _refusal = problem;
    _refusalReason = std::move(reason);
}

// Only a refused claim stops a change. The kept reason is then given to fail() again for each
// call, so a later error does not hide it.
bool LocalStorage::mayChange() {
    if (_claim != Claim::Refused) return true;
    return fail(_refusalReason, _refusal);
}

// With no '/' allowed and no '.' in front, a name can neither leave the folder nor mean "." or
// "..", nor the lock file: "save.1" passes, "../save" does not. Bytes above 127 fail as well.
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
        // Cut to the allowed length, so that an overlong name does not fill the log.
        log("LocalStorage: refused record name \"", name.substr(0, kMaxNameLength), "\"");
        return std::nullopt;
    }
    return _folder / name;
}

bool LocalStorage::exists(const std::string& name) const {
    auto path = pathOf(name);
    return path && isRegularFile(*path);
}

RecordRead LocalStorage::load(const std::string& name) const {
    auto path = pathOf(name);
    if (!path) return RecordRead::unreadable("refused record name");
    return readWhole(*path);
}

RecordRead LocalStorage::loadBackup(const std::string& name) const {
    auto path = pathOf(name);
    if (!path) return RecordRead::unreadable("refused record name");
    return readWhole(withSuffix(*path, kBackupSuffix));
}

// The new text is on the disk under a temporary name before the record or its backup is touched,
// so a failure up to then changes neither. After B is written over A, the record holds B and the
// backup A.
bool LocalStorage::write(const std::string& name, const std::string& text) {
    auto path = pathOf(name);
    if (!path) return fail("refused record name \"" + name.substr(0, kMaxNameLength) + "\"");
    if (!mayChange()) return false;
    std::string error;
    const auto temporary = writeTemporary(*path, text, error);
    if (!temporary) return fail(error, problemOf(errno));
    // With no record yet there is nothing to keep, and a backup already there stays as it is. If
    // the backup cannot be made, the record is not replaced.
    if (isPresent(*path) && !keepBackup(*path)) {
        ::unlink(temporary->c_str());
        return false;
    }
    // If this fails, the old record is still in place.
    if (!renameFile(*temporary, *path, error)) {
        keepingError([&] { ::unlink(temporary->c_str()); });
        return fail(error, problemOf(errno));
    }
    // The backup's rename happened in the same folder, so this one flush covers both.
    flushFolder(_folder);
    return true;
}

// The record itself becomes the backup: a second name for it (a hard link of its own, made
// exclusively) is renamed over the old backup, so no data is copied and a cut at any point leaves
// a whole backup. Where the file system has no links, the record is copied as before.
bool LocalStorage::keepBackup(const std::filesystem::path& record) {
    const auto backup = withSuffix(record, kBackupSuffix);
    std::string error;
    struct stat info {};
    const bool plainFile = ::lstat(record.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    if (!plainFile) return copyBackup(record);  // a link in the record's place is never linked to
    // linkTemporary() ends in one of three ways: a name, nothing with an error, or nothing with an
    // empty error, which alone leads on to the copy.
    if (auto linked = linkTemporary(record, backup, error)) {
        if (renameFile(*linked, backup, error)) return true;
        keepingError([&] { ::unlink(linked->c_str()); });
        return fail(error + "; the record is left as it was", problemOf(errno));
    }
    if (!error.empty()) return fail(error, problemOf(errno));
    return copyBackup(record);
}

std::optional<std::filesystem::path> LocalStorage::linkTemporary(const std::filesystem::path& record,
                                                                 const std::filesystem::path& backup,
                                                                 std::string& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto name = temporaryName(backup);
        // link() fails when the name exists and never replaces it, so the link is made under a
        // temporary name and renamed over the backup afterwards.
        if (::link(record.c_str(), name.c_str()) == 0) return name;
        if (errno == EEXIST) continue;
        // No links here (or not for this file): the caller copies instead.
        if (errno == EPERM || errno == EXDEV || errno == EMLINK || errno == EOPNOTSUPP || errno == ENOSYS) {
            return std::nullopt;
        }
        error = "cannot keep the backup: cannot link " + record.string() + " as " + name.string() + ": " +
                errorText();
        return std::nullopt;
    }
    error = "no free temporary name beside " + backup.string();
    return std::nullopt;
}

// Reads the whole record into memory and writes it out as a new file. The old backup stays until
// the rename, so a failed copy does not cost it.
bool LocalStorage::copyBackup(const std::filesystem::path& record) {
    RecordRead current = readWhole(record);
    if (current.status != RecordRead::Status::Found) {
        return fail("cannot keep the backup: " + (current.reason.empty() ? "the record vanished" : current.reason));
    }
    const auto backup = withSuffix(record, kBackupSuffix);
    std::string error;
    const auto temporary = writeTemporary(backup, current.text, error);
    if (!temporary) return fail(error, problemOf(errno));
    if (!renameFile(*temporary, backup, error)) {
        keepingError([&] { ::unlink(temporary->c_str()); });
        return fail(error + "; the record is left as it was", problemOf(errno));
    }
    return true;
}

std::optional<std::string> LocalStorage::setAside(const std::string& name) {
    if (!pathOf(name)) return std::nullopt;
    return setAsideFile(name);
}

std::optional<std::string> LocalStorage::setAsideBackup(const std::string& name) {
    if (!pathOf(name)) return std::nullopt;
    // The check is on the record's own name. With the suffix it may be longer than a record name
    // is allowed to be, so setAsideFile() does not check it again.
    return setAsideFile(name + kBackupSuffix);
}

// Moves the file to the first free name and returns that name without the folder: "save.damaged",
// then "save.damaged-2", "save.damaged-3" and so on up to 1000.
std::optional<std::string> LocalStorage::setAsideFile(const std::string& fileName) {
    if (!mayChange()) {
        log("LocalStorage: ", lastError(), "; ", fileName, " left where it is");
        return std::nullopt;
    }
    const auto path = _folder / fileName;
    if (!isPresent(path)) {
        log("LocalStorage: nothing to set aside for ", fileName);
        return std::nullopt;
    }
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::string candidate = fileName + kSetAsideSuffix;
        if (attempt > 1) candidate += "-" + std::to_string(attempt);
        const auto target = _folder / candidate;
        // renameFile() would replace a file already there, and with it an earlier one set aside.
        if (isPresent(target)) continue;
        std::string error;
        if (!renameFile(path, target, error)) {
            log("LocalStorage: ", error);
            return std::nullopt;
        }
        flushFolder(_folder);
        log("LocalStorage: damaged ", fileName, " set aside as ", candidate);
        return candidate;
    }
    log("LocalStorage: no free name to set ", fileName, " aside");
    return std::nullopt;
}

// Goes through write(), so a record already under `to` becomes its backup. The backup of `from` is
// not copied.
bool LocalStorage::copy(const std::string& from, const std::string& to) {
    if (!pathOf(to)) return false;
    auto text = read(from);
    if (!text) {
        log("LocalStorage: cannot copy missing record ", from);
        return false;
    }
    if (write(to, *text)) return true;
    log("LocalStorage: ", lastError());
    return false;
}

// Moves only the record's own file; a backup of `from` keeps its old name.
bool LocalStorage::rename(const std::string& from, const std::string& to) {
    auto source = pathOf(from);
    auto target = pathOf(to);
    if (!source || !target) return false;
    if (!mayChange()) return false;
    if (!isRegularFile(*source)) {
        log("LocalStorage: cannot rename missing record ", from);
        return false;
    }
    // Unlike copy(), this never replaces a record. It also turns down a rename to the same name,
    // since the target is then present.
    if (isPresent(*target)) {
        log("LocalStorage: will not rename ", from, " over existing record ", to);
        return false;
    }
    std::string error;
    if (!renameFile(*source, *target, error)) {
        log("LocalStorage: ", error);
        return false;
    }
    flushFolder(_folder);
    return true;
}

bool LocalStorage::remove(const std::string& name) {
    auto path = pathOf(name);
    if (!path) return false;
    if (!mayChange()) return false;
    // A record that is already gone counts as removed. The backup is not touched, so loadBackup()
    // can still find it.
    if (::unlink(path->c_str()) == 0 || errno == ENOENT) return true;
    log("LocalStorage: cannot remove ", name, ": ", errorText());
    return false;
}

}  // namespace platform
