/*
 * Exercises the file-backed record store against real temporary folders: writes with a one-step
 * backup, recovery from interrupted writes, the folder claim, refused names and set-aside records.
 * Failures are provoked with real means, such as a file size limit, a folder put where a file
 * belongs, or a second store on the same path. A store opened on a folder stands for one run of
 * the game, so dropping it and opening another plays a restart. Tests that change process-wide
 * state (limits, signal handlers, environment) put it back before they check results, so a failed
 * check can't leak into later tests.
 */
#include "platform/storage/LocalStorage.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <atomic>
#include <filesystem>
#include <thread>

#include "platform_sdl/support/TempFolder.h"
#include "support/LogCapture.h"

namespace {

using platform::LocalStorage;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so a test starts with an empty folder and a store
// that has not claimed it.
class LocalStorageTest : public ::testing::Test {
protected:
    // Declared before the store because its path is needed to build it; destruction runs in
    // reverse, so the store goes before its folder.
    testing_support::TempFolder temp;
    std::shared_ptr<LocalStorage> storage = platform::make<LocalStorage>(temp.path());
};

TEST_F(LocalStorageTest, WritesAndReadsBackAnyText) {
    // The explicit length keeps the null byte, where a plain C string would stop. In UTF-8 the
    // text up to the closing brace is 36 bytes, then newline and null make 38, so 40 ends the
    // record at "ta".
    const std::string text = std::string("{\"type\":\"GameInfo\",\"name\":\"Zoë Ğ\"}\n\0tail", 40);
    EXPECT_FALSE(storage->read("save_Normal.json"));
    ASSERT_TRUE(storage->write("save_Normal.json", text));
    EXPECT_EQ(storage->read("save_Normal.json"), text);
    ASSERT_TRUE(storage->write("save_Normal.json", ""));
    // An empty record still counts as a record: read gives an engaged optional holding "", unlike
    // the empty optional before the first write.
    EXPECT_EQ(storage->read("save_Normal.json"), "");
    // Another instance on the same folder sees the record: it is on disk.
    EXPECT_EQ(platform::make<LocalStorage>(temp.path())->read("save_Normal.json"), "");
}

TEST_F(LocalStorageTest, KeepsTheRecordItReplacesAsTheBackup) {
    ASSERT_TRUE(storage->write("save", "first"));
    // The first write replaces nothing, so there is no backup yet.
    EXPECT_FALSE(storage->readBackup("save"));
    ASSERT_TRUE(storage->write("save", "second"));
    EXPECT_EQ(storage->readBackup("save"), "first");
    ASSERT_TRUE(storage->write("save", "third"));
    EXPECT_EQ(storage->read("save"), "third");
    // One step of history is kept: after "first", "second", "third" the backup is "second" and
    // "first" is gone.
    EXPECT_EQ(storage->readBackup("save"), "second");
    EXPECT_TRUE(fs::exists(temp / "save.bak"));
}

// The record a write replaces becomes the backup as it is, by a link and renames: a save needs
// room for the new text only, never for a second copy of the old one.
TEST_F(LocalStorageTest, TheReplacedRecordBecomesTheBackupWithoutACopy) {
    // Gives the file's inode number, or 0 when it can't be examined. A link or rename keeps the
    // inode, while a copy would make a file with another one, so equal numbers prove the same file
    // moved.
    const auto inode = [this](const std::string& name) {
        struct stat info {};
        return ::stat((temp / name).c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    ASSERT_TRUE(storage->write("save", "first"));
    // Has to be taken before the next write, after which the name "save" belongs to a different
    // file.
    const ino_t first = inode("save");
    ASSERT_TRUE(storage->write("save", "second"));
    EXPECT_EQ(inode("save.bak"), first);
    const ino_t second = inode("save");
    // The third write also has an existing backup to replace, which the second did not.
    ASSERT_TRUE(storage->write("save", "third"));
    EXPECT_EQ(inode("save.bak"), second);
    EXPECT_EQ(storage->readBackup("save"), "second");
    EXPECT_EQ(storage->read("save"), "third");
    EXPECT_EQ(temp.entryCount(), 2u) << "no temporary or link left beside them";
}

// Uses a hand-made leftover in the store's own naming pattern, record name, "~", process id, "-",
// number, to play a write that died halfway.
TEST_F(LocalStorageTest, WriteCutOffAfterTheTemporaryFileLeavesTheRecordIntact) {
    ASSERT_TRUE(storage->write("save", "good record"));
    ASSERT_TRUE(storage->write("save", "newer record"));
    // The game died after writing part of the temporary file, before the rename.
    temp.writeFile("save~4242-1", "{\"type\":\"Game");
    // Ends the first run, so what follows can come from the disk alone.
    storage.reset();

    auto reopened = platform::make<LocalStorage>(temp.path());
    EXPECT_EQ(reopened->read("save"), "newer record");
    EXPECT_EQ(reopened->readBackup("save"), "good record");

    // Reading needed no claim and ignored the leftover; clearing it is tied to a successful claim,
    // since a temporary in an unowned folder might belong to a running writer.
    ASSERT_TRUE(reopened->claimFolder());
    EXPECT_FALSE(fs::exists(temp / "save~4242-1")) << "the game that owns the folder clears the leftover";
    ASSERT_TRUE(reopened->write("save", "after restart"));
    EXPECT_EQ(reopened->read("save"), "after restart");
    EXPECT_EQ(reopened->readBackup("save"), "newer record");
}

// Only what the store's own writes leave behind goes: a record name, "~", a process id, "-", a
// number. The player's other files stay, whatever their names.
TEST_F(LocalStorageTest, ClaimingTheFolderClearsOnlyItsOwnTemporaries) {
    // Pairs a file name with whether the claim removes it. Those kept miss one part of the
    // pattern: "~4242-1" has no record name, "Gloamhall31~4242-" no number, "Gloamhall31~x-1" no
    // numeric process id, and ".hidden" and "two words" are not valid record names.
    const std::pair<std::string, bool> files[] = {
        {"Gloamhall31~4242-1", true},  {"Gloamhall31.bak~17-230", true}, {"settings.json~1-1", true},
        {"notes~", false},             {"notes.txt~", false},            {"~4242-1", false},
        {"Gloamhall31~4242", false},   {"Gloamhall31~4242-", false},     {"Gloamhall31~-1", false},
        {"Gloamhall31~x-1", false},    {"Gloamhall31~4242-1~", false},   {"Gloamhall31~42~42-1", false},
        {"my~holiday.jpg", false},     {".hidden~1-1", false},           {"two words~1-1", false},
    };
    for (const auto& [name, removed] : files) temp.writeFile(name, "x");
    ASSERT_TRUE(storage->claimFolder());
    for (const auto& [name, removed] : files) EXPECT_EQ(fs::exists(temp / name), !removed) << name;
}

// Running as root, permissions stop nothing: these break the write with a full disk and with
// things in the way.
TEST_F(LocalStorageTest, FailedWriteReportsFailureAndChangesNothing) {
    struct Case {
        const char* what;
        const char* blocker;  // made a non-empty folder; none: the disk is full
    };
    for (const Case& c : {Case{"temporary file cannot be written", nullptr},
                          Case{"backup cannot be replaced", "save.bak"}}) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        auto records = platform::make<LocalStorage>(folder.path());
        ASSERT_TRUE(records->write("save", "old backup"));
        ASSERT_TRUE(records->write("save", "current"));
        // Holds "old backup", as two writes came before.
        const auto backupBefore = records->readBackup("save");
        bool written;
        if (c.blocker) {
            // The real backup has to go first so that a folder can take its name; a file can't be
            // renamed over a folder, so the store can't put its new backup there.
            fs::remove(folder / c.blocker);
            folder.writeFile(std::string(c.blocker) + "/in-the-way", "x");
            written = records->write("save", "lost");
        } else {
            // Files may grow to one byte: the next write stops at it, as on a full disk.
            rlimit before{};
            getrlimit(RLIMIT_FSIZE, &before);
            // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it
            // lets the write call fail with an error the store can report.
            auto* previous = std::signal(SIGXFSZ, SIG_IGN);
            rlimit full = before;
            // Lowers the soft limit alone; the hard limit stays, so an unprivileged process may
            // raise the soft one again. Of the four bytes of "lost", one fits.
            full.rlim_cur = 1;
            setrlimit(RLIMIT_FSIZE, &full);
            written = records->write("save", "lost");
            // The limit holds for the whole process, test output to a file included, so it is
            // lifted before any check can print.
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, previous);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(records->lastError().empty());
        EXPECT_EQ(records->read("save"), "current");
        // In the blocked case the test itself removed the backup, so there is nothing to compare.
        if (!c.blocker) {
            EXPECT_EQ(records->readBackup("save"), backupBefore);
        }
        // A failed write has to clean up after itself, as no claim follows here to clear
        // leftovers.
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << "no temporary left";
        }
    }
}

// The temporary file is the store's own: a link planted beside the record is never written through.
TEST_F(LocalStorageTest, AWriteNeverFollowsALinkOutOfTheFolder) {
    testing_support::TempFolder elsewhere;
    elsewhere.writeFile("precious", "keep me");
    ASSERT_TRUE(storage->write("save", "first"));
    // These are the names a store with fixed temporary names would open; writing through either
    // link would change "precious" in the other folder.
    for (const char* planted : {"save~", "save.bak~"}) fs::create_symlink(elsewhere / "precious", temp / planted);
    ASSERT_TRUE(storage->write("save", "second"));
    // A second replacing write, so that both the record and an existing backup are replaced while
    // the links are in place.
    ASSERT_TRUE(storage->write("save", "third"));
    EXPECT_EQ(storage->read("save"), "third");
    EXPECT_EQ(storage->readBackup("save"), "second");
    EXPECT_EQ(platform::make<LocalStorage>(elsewhere.path())->read("precious"), "keep me");
}

// Two stores writing one record at once (tools beside a game): every read finds a whole record.
TEST_F(LocalStorageTest, WritersAtOnceNeverTearARecord) {
    // Different letters and lengths, so a mix of the two or a shortened text equals neither.
    const std::string a(20000, 'a'), b(30000, 'b');
    ASSERT_TRUE(storage->write("save", a));
    // Set to 2 before the threads start; counted up by the threads instead, the reading loop could
    // see 0 and end at once.
    std::atomic<int> running{2};
    auto writer = [&](const std::string& text) {
        // A store per thread, as separate programs would have; none of them claims the folder, so
        // neither is refused.
        auto own = platform::make<LocalStorage>(temp.path());
        for (int i = 0; i < 150; ++i) own->write("save", text);
        --running;
    };
    std::thread first(writer, a), second(writer, b);
    int torn = 0, reads = 0;
    while (running > 0) {
        const auto text = storage->read("save");
        ++reads;
        // A missing record counts as torn too: replacing must not leave a moment without a record.
        if (!text || (*text != a && *text != b)) ++torn;
    }
    // The writers use locals of this test by reference, so they have to end before it returns.
    first.join();
    second.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

// One game at a time owns the folder: a second one reads the player's progress but never writes.
TEST_F(LocalStorageTest, ASecondGameOnTheFolderRunsWithoutSaving) {
    ASSERT_TRUE(storage->write("save", "progress"));
    ASSERT_TRUE(storage->claimFolder());
    testing_support::LogCapture log;
    auto second = platform::make<LocalStorage>(temp.path());
    EXPECT_FALSE(second->claimFolder());
    EXPECT_TRUE(log.contains("another game is running on"));
    EXPECT_EQ(second->read("save"), "progress");
    EXPECT_FALSE(second->write("save", "clobbered"));
    EXPECT_NE(second->lastError().find("another game"), std::string::npos);
    // The refusal covers moving and deleting as well as writing, since both would change the
    // owner's records.
    EXPECT_FALSE(second->setAside("save"));
    EXPECT_FALSE(second->remove("save"));
    EXPECT_EQ(storage->read("save"), "progress");
    ASSERT_TRUE(storage->write("save", "more progress"));

    // Dropping the owner's store releases the claim. The refused store is still alive here and
    // does not stop the third from claiming.
    storage.reset();  // the first game ends
    auto third = platform::make<LocalStorage>(temp.path());
    EXPECT_TRUE(third->claimFolder());
    EXPECT_TRUE(third->write("save", "after"));
}

// Why a store cannot save is kept as it is: another game on the folder, a folder that takes no
// files, a full disk; each tells the player something else.
TEST(LocalStorage, KeepsTheRealReasonItCannotSave) {
    using platform::WriteProblem;
    testing_support::LogCapture quiet;
    {
        SCOPED_TRACE("a second game");
        testing_support::TempFolder folder;
        // Kept alive to the end of the block, because the claim lasts as long as its store.
        auto first = platform::make<LocalStorage>(folder.path());
        ASSERT_TRUE(first->claimFolder());
        auto second = platform::make<LocalStorage>(folder.path());
        EXPECT_FALSE(second->claimFolder());
        // refusal() is the standing reason set by the failed claim; lastProblem() tells why the
        // latest write failed.
        EXPECT_EQ(second->refusal(), WriteProblem::AnotherGame);
        EXPECT_FALSE(second->write("save", "x"));
        EXPECT_EQ(second->lastProblem(), WriteProblem::AnotherGame);
    }
    {
        SCOPED_TRACE("a folder that takes no files");
        // As root, permissions stop nothing; the system's own folder of devices takes no files.
        testing_support::TempFolder folder;
        const bool root = ::geteuid() == 0;
        const fs::path readOnly = root ? fs::path("/sys") : folder.path();
        // Read and execute without write: the folder can be entered and listed, but no file can be
        // made in it.
        if (!root) fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        auto storage = platform::make<LocalStorage>(readOnly);
        EXPECT_FALSE(storage->claimFolder());
        EXPECT_EQ(storage->refusal(), WriteProblem::ReadOnly);
        EXPECT_FALSE(storage->write("save", "x"));
        EXPECT_EQ(storage->lastProblem(), WriteProblem::ReadOnly);
        EXPECT_EQ(storage->lastError().find("another game"), std::string::npos) << storage->lastError();
        // The checks since the permissions were changed are EXPECTs, which carry on after a
        // failure, so this line is still reached.
        if (!root) fs::permissions(folder.path(), fs::perms::owner_all);
    }
    {
        SCOPED_TRACE("a full disk");
        testing_support::TempFolder folder;
        auto storage = platform::make<LocalStorage>(folder.path());
        ASSERT_TRUE(storage->claimFolder());
        ASSERT_TRUE(storage->write("save", "before"));
        // Files may grow to one byte: the write stops at it, as on a full disk.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        auto* previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = before;
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
        // Kept in a variable so that the limit and the handler are restored before the result is
        // checked.
        const bool written = storage->write("save", "no room for this");
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(written);
        EXPECT_EQ(storage->lastProblem(), WriteProblem::NoRoom);
        // A full disk fails one write without becoming a standing refusal, so the next write is
        // tried and passes.
        EXPECT_EQ(storage->refusal(), WriteProblem::None) << "room again, saves again";
        EXPECT_TRUE(storage->write("save", "after"));
    }
}

TEST_F(LocalStorageTest, WhatCannotBeReadIsToldFromWhatIsMissing) {
    using Status = platform::RecordRead::Status;
    EXPECT_EQ(storage->load("save").status, Status::Missing);
    // A folder named like the record exists but can't be read as a file, which has to differ from
    // Missing: a caller may start afresh on the one, but should keep the other.
    fs::create_directories(temp / "save" / "inside");
    const auto folderInPlace = storage->load("save");
    EXPECT_EQ(folderInPlace.status, Status::Unreadable);
    EXPECT_NE(folderInPlace.reason.find("save"), std::string::npos);
    // Setting aside moves whatever has the name, even a non-empty folder, and returns the new
    // name. That frees "save" for the writes below.
    EXPECT_EQ(storage->setAside("save"), "save.damaged");
    ASSERT_TRUE(storage->write("save", "first"));
    ASSERT_TRUE(storage->write("save", "second"));
    EXPECT_EQ(storage->setAsideBackup("save"), "save.bak.damaged");
    // The name given to a set-aside backup is itself a valid record name, so the normal read can
    // open it.
    EXPECT_EQ(storage->read("save.bak.damaged"), "first");
    EXPECT_EQ(storage->loadBackup("save").status, Status::Missing);
}

TEST(LocalStorage, FolderThatCannotExistFailsEveryWrite) {
    testing_support::TempFolder temp;
    temp.writeFile("plain-file", "not a folder");
    testing::internal::CaptureStderr();
    // A folder can't be made beneath a plain file. Construction still yields a usable object; the
    // failure shows in its calls and on stderr.
    auto storage = platform::make<LocalStorage>(temp / "plain-file" / "records");
    EXPECT_FALSE(storage->write("save", "text"));
    EXPECT_FALSE(storage->read("save"));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(LocalStorage, RefusesNamesThatAreNotPlainRecordNames) {
    testing_support::TempFolder temp;
    auto storage = platform::make<LocalStorage>(temp / "records");
    // Covers empty and dot names, path separators of both kinds, a leading dot, a space, "~" (kept
    // for temporaries), non-ASCII bytes, an embedded null held by the explicit length 3, and a
    // name one over the limit of 200.
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("../save"), std::string("a/b"),
          std::string("a\\b"), std::string(".hidden"), std::string("two words"), std::string("save~"),
          std::string("/etc/passwd"), std::string("sav\xC3\xA9"), std::string("a\0b", 3),
          std::string(201, 'a')}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(storage->write(name, "text"));
        EXPECT_FALSE(storage->read(name));
        EXPECT_FALSE(storage->setAside(name));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    }
    // The single entry is the records folder; "../save" would have landed here as a second one.
    EXPECT_EQ(temp.entryCount(), 1u) << "nothing written beside the records folder";
    EXPECT_TRUE(fs::is_empty(temp / "records"));
    EXPECT_TRUE(LocalStorage::isValidName("save_1-Normal.json"));
    EXPECT_TRUE(LocalStorage::isValidName(std::string(200, 'a')));
}

TEST(LocalStorage, ForUserKeepsRecordsInTheSystemsPerUserFolder) {
    testing_support::TempFolder temp;
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
    auto storage = LocalStorage::forUser("gloamhall-tests", "records");
    // A variable that was unset is removed again rather than set to "", which is a different
    // state. This happens before the ASSERT below, which could leave the test early.
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    ASSERT_TRUE(storage);
    // Compares the folders themselves, not the spelling of their paths.
    EXPECT_TRUE(fs::equivalent(storage->folder(), temp / "gloamhall-tests" / "records"));
    ASSERT_TRUE(storage->write("save", "text"));
    EXPECT_EQ(platform::make<LocalStorage>(temp / "gloamhall-tests" / "records")->read("save"), "text");
}

TEST_F(LocalStorageTest, SetAsideNeverOverwritesAnEarlierDamagedRecord) {
    ASSERT_TRUE(storage->write("save", "good"));
    ASSERT_TRUE(storage->write("save", "damaged once"));
    const auto first = storage->setAside("save");
    ASSERT_TRUE(first);
    EXPECT_FALSE(storage->exists("save"));
    // Writing "damaged once" had made "good" the backup, and setting the record aside leaves that
    // alone.
    EXPECT_EQ(storage->readBackup("save"), "good") << "the backup stays for the game to fall back on";

    ASSERT_TRUE(storage->write("save", "damaged twice"));
    const auto second = storage->setAside("save");
    ASSERT_TRUE(second);
    // The second call finds the first damaged name taken and has to pick another, so both texts
    // survive.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(storage->read(*first), "damaged once");
    EXPECT_EQ(storage->read(*second), "damaged twice");
    EXPECT_FALSE(storage->setAside("save")) << "nothing left to set aside";
}

TEST_F(LocalStorageTest, CopiesAndRenamesRecords) {
    ASSERT_TRUE(storage->write("easy", "easy progress"));
    ASSERT_TRUE(storage->write("hard", "hard progress"));

    ASSERT_TRUE(storage->copy("easy", "hard"));
    EXPECT_EQ(storage->read("easy"), "easy progress");
    EXPECT_EQ(storage->read("hard"), "easy progress");
    // A copy onto an existing record acts like a write: what it replaces becomes the backup.
    EXPECT_EQ(storage->readBackup("hard"), "hard progress");
    // A missing source fails before the target is touched.
    EXPECT_FALSE(storage->copy("missing", "hard"));
    EXPECT_EQ(storage->read("hard"), "easy progress");

    EXPECT_FALSE(storage->rename("easy", "hard")) << "never over an existing record";
    EXPECT_EQ(storage->read("hard"), "easy progress");
    ASSERT_TRUE(storage->rename("easy", "normal"));
    EXPECT_FALSE(storage->exists("easy"));
    EXPECT_EQ(storage->read("normal"), "easy progress");

    EXPECT_TRUE(storage->remove("normal"));
    EXPECT_FALSE(storage->exists("normal"));
    // Removing a record that is already gone succeeds, unlike setAside, which reports failure when
    // there is nothing to move.
    EXPECT_TRUE(storage->remove("normal"));
}

}  // namespace
