/*
 * Checks how SaveData loads and saves when the record's place on disk holds something unusable.
 * Files are planted straight into the folder, then SaveData reaches the same folder through the
 * store given to the runtime.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameInfo.h"
#include "core/SaveData.h"
#include "platform/storage/LocalStorage.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/HeadlessStage.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// The player's record in a real folder, where the disk can be in any state.
class SaveRecordOnDisk : public ::testing::Test {
protected:
    // The body runs after the members are built, so both the stage and the store are ready.
    SaveRecordOnDisk() { h.runtime().setRecords(storage); }

    // The third counter, 42, is the mark the tests read back as energy().
    std::string goodRecord() {
        GameInfo g;
        g.restoreCounters({7, 7, 42, 1, 1, 1, 0, 0});
        return SaveData::toText(g);
    }

    testing_support::TempFolder temp;
    std::shared_ptr<platform::LocalStorage> storage = platform::make<platform::LocalStorage>(temp.path());
    testing_support::HeadlessStage h;
    testing_support::LogCapture log;
};

TEST_F(SaveRecordOnDisk, AFolderInThePlaceOfTheRecordIsSetAsideAndTheBackupTaken) {
    fs::create_directories(temp / "Gloamhall31" / "junk");
    temp.writeFile("Gloamhall31.bak", goodRecord());
    auto loaded = SaveData::loadData();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->energy(), 42u);
    EXPECT_TRUE(fs::is_directory(temp / "Gloamhall31.damaged" / "junk"));  // kept as it was
    // The run saves again, and the backup is still the good copy.
    EXPECT_TRUE(SaveData::saveData(*loaded));
    // The folder was moved away on loading, so this save had no record to replace and left the
    // backup alone.
    EXPECT_EQ(SaveData::fromText(*storage->readBackup("Gloamhall31"))->energy(), 42u);
}

TEST_F(SaveRecordOnDisk, ADamagedRecordAndBackupAreBothKept) {
    temp.writeFile("Gloamhall31", "{\"damaged record");
    temp.writeFile("Gloamhall31.bak", "{\"damaged backup");
    EXPECT_EQ(SaveData::loadData(), nullptr);
    GameInfo fresh;
    ASSERT_TRUE(SaveData::saveData(fresh));
    // The second save turns the first into the backup, so both names are rewritten; damaged texts
    // still under them would be lost.
    ASSERT_TRUE(SaveData::saveData(fresh));
    EXPECT_EQ(storage->read("Gloamhall31.damaged"), "{\"damaged record");
    EXPECT_EQ(storage->read("Gloamhall31.bak.damaged"), "{\"damaged backup");
}

}  // namespace
