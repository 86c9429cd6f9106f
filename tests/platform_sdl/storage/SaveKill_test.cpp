// The player's record when the game is killed while it saves: helper processes (record_saver)
// save in a loop through the real record store and are killed at random points; the record read
// afterwards is always the last save they confirmed or the one they were writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/SaveData.h"
#include "platform/storage/LocalStorage.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/HeadlessStage.h"
#include "support/LogCapture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One saver process, its output read line by line through a pipe (no waiting on the clock: a
// read returns when the saver has said something).
class Saver {
public:
    Saver(const fs::path& folder, int step, int offset) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string binary = GLOAMHALL_RECORD_SAVER, where = folder.string();
        const std::string stepText = std::to_string(step), offsetText = std::to_string(offset);
        char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>(where.c_str()),
                        const_cast<char*>(stepText.c_str()), const_cast<char*>(offsetText.c_str()), nullptr};
        const int spawned = posix_spawn(&_pid, binary.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        _out = fds[0];
        if (spawned != 0) throw std::runtime_error("cannot start " + binary);
    }
    ~Saver() {
        kill();
        ::close(_out);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    // The next line, or "" once the saver has ended (and what it said is read).
    std::string line() {
        for (;;) {
            if (auto end = _buffer.find('\n'); end != std::string::npos) {
                std::string one = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return one;
            }
            char chunk[256];
            const ssize_t got = ::read(_out, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return "";
            _buffer.append(chunk, std::size_t(got));
        }
    }
    // The number of the next "saved N" line; -2 when another line comes.
    long long nextSaved() {
        std::istringstream words(line());
        std::string word;
        long long n = -2;
        return words >> word >> n && word == "saved" ? n : -2;
    }
    // "start N owner|refused": N, and whether this saver owns the folder.
    std::pair<long long, bool> started() {
        std::istringstream words(line());
        std::string word, claim;
        long long n = -2;
        words >> word >> n >> claim;
        EXPECT_EQ(word, "start");
        return {n, claim == "owner"};
    }
    void kill() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _pid = -1;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
    std::string _buffer;
};

class SaveKill : public ::testing::Test {
protected:
    // The record as the game finds it at its next start: its stamp, or -1 for a fresh start.
    long long stampAtStart() {
        testing_support::HeadlessStage h;
        Constants::resetRunValues();
        auto store = platform::LocalStorage::forFolder(temp.path());
        h.runtime().setRecords(store);
        auto loaded = SaveData::loadData();
        return loaded ? (long long)loaded->timeShutDown : -1;
    }
    // Nothing was found damaged and set aside.
    bool nothingSetAside() const {
        for (const auto& entry : fs::directory_iterator(temp.path()))
            if (entry.path().filename().string().find(".damaged") != std::string::npos) return false;
        return true;
    }
    // Lets the saver run on for a random while, so that kills land all over a save.
    static void runOn(std::mt19937& random) {
        volatile unsigned spin = 0;
        for (unsigned i = std::uniform_int_distribution<unsigned>(0, 200000)(random); i > 0; --i)
            spin = spin + 1;
    }

    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

// 200 kills; every fourth time the record is also removed, leaving only its backup, which holds
// the save before the last one that landed.
TEST_F(SaveKill, AKilledSaveLeavesTheLastConfirmedRecordOrTheOneInFlight) {
    std::mt19937 random(37);
    long long onDisk = -1;
    for (int kill = 0; kill < 200; ++kill) {
        const bool removeRecord = kill % 4 == 3;
        long long confirmed = -1;
        {
            Saver saver(temp.path(), 1, 0);
            ASSERT_EQ(saver.started().first, onDisk) << "kill " << kill;
            // Two saves at least before the record goes, so that the backup is one of them.
            const int saves = std::uniform_int_distribution<int>(removeRecord ? 2 : 1, 4)(random);
            for (int i = 0; i < saves; ++i) {
                const long long saved = saver.nextSaved();
                ASSERT_EQ(saved, (confirmed < 0 ? onDisk : confirmed) + 1) << "kill " << kill;
                confirmed = saved;
            }
            runOn(random);
            saver.kill();
            // What it confirmed before the kill that is still in the pipe.
            for (long long saved; (saved = saver.nextSaved()) != -2; confirmed = saved)
                ASSERT_EQ(saved, confirmed + 1) << "kill " << kill;
        }
        if (removeRecord) fs::remove(temp / SaveData::recordName());
        onDisk = stampAtStart();
        ASSERT_NE(onDisk, -1) << "a fresh start after kill " << kill;
        if (removeRecord) {
            EXPECT_TRUE(onDisk == confirmed - 1 || onDisk == confirmed) << onDisk << " after " << confirmed;
        } else {
            EXPECT_TRUE(onDisk == confirmed || onDisk == confirmed + 1) << onDisk << " after " << confirmed;
        }
        ASSERT_TRUE(nothingSetAside()) << "kill " << kill;
    }
}

// Two games started on one folder at once: the one that takes the folder's lock saves, the other
// never writes (its numbers are odd where the owner's are even, or the other way round), and
// killing them in any order leaves the owner's last confirmed record or the one in flight.
TEST_F(SaveKill, OfTwoGamesSavingAtOnceOnlyTheOwnerWrites) {
    std::mt19937 random(73);
    for (int round = 0; round < 20; ++round) {
        Saver even(temp.path(), 2, 0);
        Saver odd(temp.path(), 2, 1);
        const auto [evenLoaded, evenOwns] = even.started();
        const auto [oddLoaded, oddOwns] = odd.started();
        ASSERT_NE(evenOwns, oddOwns) << "round " << round;
        ASSERT_GE(std::min(evenLoaded, oddLoaded), round == 0 ? -1 : 0);
        Saver& owner = evenOwns ? even : odd;
        Saver& other = evenOwns ? odd : even;
        EXPECT_EQ(other.line(), "refused");
        long long confirmed = -1;
        for (int i = std::uniform_int_distribution<int>(1, 3)(random); i > 0; --i) {
            confirmed = owner.nextSaved();
            ASSERT_GE(confirmed, 0);
            ASSERT_EQ(confirmed % 2, evenOwns ? 0 : 1);
        }
        EXPECT_EQ(other.line(), "refused");
        runOn(random);
        if (random() % 2) other.kill();
        owner.kill();
        other.kill();
        for (long long saved; (saved = owner.nextSaved()) != -2; confirmed = saved)
            ASSERT_EQ(saved, confirmed + 2) << "round " << round;
        for (std::string said; !(said = other.line()).empty();) ASSERT_EQ(said, "refused");
        const long long onDisk = stampAtStart();
        EXPECT_TRUE(onDisk == confirmed || onDisk == confirmed + 2) << onDisk << " after " << confirmed;
        ASSERT_TRUE(nothingSetAside()) << "round " << round;
    }
}

}  // namespace
