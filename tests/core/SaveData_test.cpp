/*
 * Checks how a GameInfo becomes stored JSON text and comes back, using an in-memory record store
 * that can be filled with damaged text or told to refuse writes. Many tests take the text of
 * filledRecord, spoil one part and read it again. fromText judges a text alone, while loadData
 * also chooses between the record and its backup, sets damaged ones aside and can turn saving off
 * for the run. The store belongs to the current runtime, so tests that need a clean state install
 * a new store or start a HeadlessStage of their own.
 */
#include "core/SaveData.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "support/GameFixture.h"
#include "support/EventSpy.h"
#include "support/HeadlessStage.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;

// The helpers look the store up on each use, so they keep working after a test has replaced it.
class SaveDataTest : public testing_support::GameFixture {
protected:
    // The cast is unchecked and holds only while the runtime's records are a MemoryRecordStore; a
    // test that calls setRecords must install that type. Don't keep the returned reference across
    // such a call, because it names the store that was just replaced.
    platform::MemoryRecordStore& store() { return static_cast<platform::MemoryRecordStore&>(h.runtime().records()); }

    // A record with something in every field, of every kind.
    GameInfo filledRecord() {
        // Several tests rely on these exact values: energy 77 proves that a backup was used, slot
        // [55][13] is the last slot of the last mission, and its three modes are counted again
        // after one is dropped. Change a value here only together with those checks.
        GameInfo g;
        g.sceneInfo[0][0] = {true, 3, {{"Pictures", int64_t(0), 1}, {"Memory", std::string("memory_game"), 0}}};
        g.sceneInfo[55][13] = {false, 1, {{"Words", int64_t(2), 1}, {"Blinds", int64_t(10), 0}, {"x", int64_t(15), 1}}};
        g.showEmailScreen = true;
        g.standardRewardVideo = true;
        g.stsrsToComplete[7] = 13;
        g.missionInfo[3] = {{"ho_1", "ho_5", "memory"}, 2, 1234, std::nullopt};
        (*g.missionInfo[4].unlockMissionArr)[2] = 0;  // an opened door
        g.timeShutDown = 1'700'000'123'456.0;
        g.matchThreeCount = 9;
        // The order is currentMission, biggestMission, energy, timePack, singleHint, multiHint,
        // gems, keys. All eight numbers differ, so two counters swapped on the way through the
        // record would show up in expectSame.
        g.restoreCounters({12, 20, 77, 1, 2, 3, 4, 5});
        return g;
    }

    // Uses EXPECT and not ASSERT, so one run reports each group of fields that differs. A field
    // added to GameInfo has to be added here as well, or the tests will not notice when it is
    // lost.
    void expectSame(const GameInfo& a, const GameInfo& b) {
        EXPECT_EQ(a.sceneInfo, b.sceneInfo);
        EXPECT_EQ(a.missionInfo, b.missionInfo);
        EXPECT_EQ(a.stsrsToComplete, b.stsrsToComplete);
        EXPECT_EQ(a.showEmailScreen, b.showEmailScreen);
        EXPECT_EQ(a.standardRewardVideo, b.standardRewardVideo);
        EXPECT_EQ(a.timeShutDown, b.timeShutDown);
        EXPECT_EQ(a.matchThreeCount, b.matchThreeCount);
        // std::tie binds references to lvalues, so both sets of counters need names that live
        // through the comparison.
        const auto ca = a.counters(), cb = b.counters();
        EXPECT_EQ(std::tie(ca.currentMission, ca.biggestMission, ca.energy, ca.timePack, ca.singleHint, ca.multiHint,
                           ca.gems, ca.keys),
                  std::tie(cb.currentMission, cb.biggestMission, cb.energy, cb.timePack, cb.singleHint, cb.multiHint,
                           cb.gems, cb.keys));
    }
};

TEST_F(SaveDataTest, ARecordRoundTripsEveryField) {
    GameInfo g = filledRecord();
    // This time differs from the 1'700'000'123'456 that filledRecord puts in timeShutDown, so the
    // check after the save can tell a new stamp from the old value.
    h.runtime().wallClock().set(1'700'000'999'001);
    // saveData writes the stamp into the GameInfo it is given, not just into the text. That is why
    // g can still be compared as a whole with the loaded record further down.
    ASSERT_TRUE(SaveData::saveData(g));
    EXPECT_EQ(g.timeShutDown, 1'700'000'999'001.0);  // stamped at the save, to the millisecond
    ASSERT_TRUE(store().read("Gloamhall31").has_value());
    auto loaded = SaveData::loadData();
    ASSERT_NE(loaded, nullptr);
    expectSame(*loaded, g);
    // Gems and keys come back as saved: no conversion on load (4 gems with 5 keys stays so).
    EXPECT_EQ(loaded->currentGemCounts(), 4u);
    EXPECT_EQ(loaded->currentKeyCount(), 5u);
}

TEST_F(SaveDataTest, APauseKeepsItsOwnStampAndTheDigitNamesTheRecord) {
    GameInfo g;
    // An explicit second argument takes the place of the wall clock as the stamp.
    ASSERT_TRUE(SaveData::saveData(g, 42.0));
    EXPECT_EQ(SaveData::fromText(*store().read("Gloamhall31"))->timeShutDown, 42.0);
    Constants::DIFFICULT_LEVEL = DifficultLevel::CASUAL;
    EXPECT_EQ(SaveData::recordName(), "Gloamhall30");
    // Record 31 is still in the store at this point, but loadData looks under the name for the
    // current difficulty only, so the null shows that one difficulty never picks up the progress
    // of another.
    EXPECT_EQ(SaveData::loadData(), nullptr);  // a first launch in that difficulty
}

// The game asks whether a record exists and always goes on as if one did, whatever storage holds.
TEST_F(SaveDataTest, ARecordIsSaidToExistWhateverStorageHolds) {
    EXPECT_TRUE(SaveData::exist()) << "nothing saved yet";
    GameInfo g;
    ASSERT_TRUE(SaveData::saveData(g));
    EXPECT_TRUE(SaveData::exist()) << "a saved record";
    // put goes straight to the store past saveData, which is how a text that is no valid JSON gets
    // in. It stays there for the last check, which therefore has a damaged record and refused
    // writes at once.
    store().put(SaveData::recordName(), "{not a record");
    EXPECT_TRUE(SaveData::exist()) << "a damaged record";
    store().failWrites = true;
    EXPECT_TRUE(SaveData::exist()) << "storage that cannot be written";
}

TEST_F(SaveDataTest, AFailedWriteIsReportedAndLoggedOnceARunWithItsReason) {
    store().failWrites = true;
    testing_support::LogCapture log;
    GameInfo g;
    // Each of the three saves must report failure to its caller; only the log line is limited to
    // one, so a game that saves often does not fill the log.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(SaveData::saveData(g));
    int said = 0;
    // The comparison yields 0 or 1, so the sum is the number of matching lines.
    for (const auto& line : log.lines) said += line.find("SaveData: cannot save Gloamhall31") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(log.contains(store().lastError()));
    // Looking for an empty reason in the log would prove nothing, so the reason must also have
    // some text.
    EXPECT_FALSE(store().lastError().empty());
}

TEST_F(SaveDataTest, WholeNumbersWrittenWithAFractionAreStillWhole) {
    json j = json::parse(SaveData::toText(filledRecord()));
    // The JSON library keeps 1.0 as a floating-point number and dumps it with its fraction, so the
    // loader really meets a non-integer type here and has to accept it by value.
    j["version"] = 1.0;
    auto& modes = j["saveData"]["sceneInfo"][55][13]["modeSelectArr"];
    modes[0][1] = 2.0;
    modes[1][1] = 10.5;  // not a mode number: dropped
    auto g = SaveData::fromText(j.dump());
    ASSERT_NE(g, nullptr);
    const auto& loaded = g->sceneInfo[55][13].modeSelectArr;
    // Three modes go in. 2.0 becomes the integer 2, 10.5 is dropped, and the third mode moves up,
    // so label x is found at index 1.
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<int64_t>(loaded[0].mode));
    EXPECT_EQ(std::get<int64_t>(loaded[0].mode), 2);
    EXPECT_EQ(loaded[1].label, "x");
}

TEST_F(SaveDataTest, ValuesOutsideTheirRangesAreHeldInside) {
    // The damage is done on parsed JSON, so the text stays well formed and each value reaches the
    // range checks instead of failing in the parser.
    json j = json::parse(SaveData::toText(filledRecord()));
    auto& d = j["saveData"];
    d["energy"] = -5;
    d["currentMission"] = 999;
    d["sceneInfo"][0][0]["starsNum"] = 7;
    d["sceneInfo"][0][0]["modeSelectArr"].push_back(json::array({"bad", true, 1}));  // malformed: dropped
    // Four valid modes where a slot holds at most three: the surplus is cut and the slot is kept.
    d["sceneInfo"][0][1]["modeSelectArr"] = json::array({json::array({"a", 1, 0}), json::array({"b", 2, 0}),
                                                          json::array({"c", 3, 0}), json::array({"d", 4, 0})});
    d["missionInfo"][4]["unlockMissionArr"] = json::array({4, 100, 3, 0.028});  // a fourth number is fine
    d["missionInfo"][10]["unlockMissionArr"] = nullptr;                         // a door always has its row
    d["missionInfo"][11]["unlockMissionArr"] = json::array({1, 2, 3});          // no door: dropped
    d["sceneInfo"].erase(55);                                                   // short lists are padded
    d["missionInfo"].push_back(d["missionInfo"][0]);                            // long ones cut
    d.erase("matchThreeCount");
    auto g = SaveData::fromText(j.dump());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->energy(), 0u);
    // Missions are numbered 0 to 55, so 999 is held at 55. In the same way energy -5 becomes 0 and
    // 7 stars become 3: a number out of range goes to the nearest limit, not to the field's
    // default.
    EXPECT_EQ(g->currentMission(), 55u);
    EXPECT_EQ(g->sceneInfo[0][0].starsNum, 3u);
    // Two modes came from filledRecord and the third, with true where a number or a text belongs,
    // was dropped alone.
    EXPECT_EQ(g->sceneInfo[0][0].modeSelectArr.size(), 2u);
    EXPECT_EQ(g->sceneInfo[0][1].modeSelectArr.size(), 3u);
    EXPECT_EQ(*g->missionInfo[4].unlockMissionArr, (DoorRow{4, 100, 3}));
    // Mission 10 is a door, so a null row is replaced by its built-in row. Mission 11 is not, so
    // the row written for it is ignored.
    EXPECT_EQ(*g->missionInfo[10].unlockMissionArr, (DoorRow{10, 110, 11}));
    EXPECT_FALSE(g->missionInfo[11].unlockMissionArr.has_value());
    EXPECT_EQ(g->sceneInfo.size(), 56u);
    // filledRecord had three modes in this slot. Finding an empty SceneInfo shows that the mission
    // removed from the list was padded with defaults at the end.
    EXPECT_EQ(g->sceneInfo[55][13], SceneInfo{});
    EXPECT_EQ(g->missionInfo.size(), 56u);
    EXPECT_EQ(g->matchThreeCount, 0u);
}

// One field of the wrong kind (or missing) takes its default and is named in the log; the rest of
// the progress is kept.
TEST_F(SaveDataTest, ABadFieldTakesItsDefaultAndTheRestIsKept) {
    const GameInfo fresh;
    struct Case {
        std::string what;
        std::function<void(json&)> damage;    // on the record's progress
        std::function<void(GameInfo&)> fix;  // the filled record with that field at its default
        std::string logged;
    };
    // Damage to an entry inside hoOrderArr costs that whole list, while damage to a slot or a
    // mission costs just that slot or mission. Where the default is not a plain constant, the
    // expected value is taken from a fresh GameInfo, so these cases follow a change of defaults.
    const std::vector<Case> cases = {
        {"a flag written as a number", [](json& d) { d["sceneInfo"][0][0]["isEnable"] = 1; },
         [](GameInfo& g) { g.sceneInfo[0][0].isEnable = false; }, "sceneInfo[0][0].isEnable"},
        {"a null in one mission's order", [](json& d) { d["missionInfo"][3]["hoOrderArr"][1] = nullptr; },
         [](GameInfo& g) { g.missionInfo[3].hoOrderArr.clear(); }, "missionInfo[3].hoOrderArr"},
        {"a missing timePack", [](json& d) { d.erase("timePack"); },
         [&](GameInfo& g) { g.setTimePack(fresh.timePack()); }, "timePack"},
        {"a count written as a text", [](json& d) { d["energy"] = "lots"; },
         [&](GameInfo& g) { g.restoreCounters({12, 20, fresh.energy(), 1, 2, 3, 4, 5}); }, "energy"},
        {"a slot that is no slot", [](json& d) { d["sceneInfo"][55][13] = 17; },
         [](GameInfo& g) { g.sceneInfo[55][13] = {}; }, "sceneInfo[55][13]"},
        {"a mission's slots that are no list", [](json& d) { d["sceneInfo"][0] = json::object(); },
         [](GameInfo& g) { g.sceneInfo[0] = GameInfo().sceneInfo[0]; }, "sceneInfo[0]"},
        {"modes that are no list", [](json& d) { d["sceneInfo"][0][0]["modeSelectArr"] = 5; },
         [](GameInfo& g) { g.sceneInfo[0][0].modeSelectArr.clear(); }, "sceneInfo[0][0].modeSelectArr"},
        {"a mission that is no mission", [](json& d) { d["missionInfo"][4] = "x"; },
         [](GameInfo& g) { g.missionInfo[4] = GameInfo().missionInfo[4]; }, "missionInfo[4]"},
        {"a pattern written as a text", [](json& d) { d["missionInfo"][3]["currentPattern"] = "two"; },
         [](GameInfo& g) { g.missionInfo[3].currentPattern = -1; }, "missionInfo[3].currentPattern"},
        {"a stars goal list that is no list", [](json& d) { d["stsrsToComplete"] = nullptr; },
         [](GameInfo& g) { g.stsrsToComplete = GameInfo().stsrsToComplete; }, "stsrsToComplete"},
        {"a null stamp", [](json& d) { d["timeShutDown"] = nullptr; }, [](GameInfo& g) { g.timeShutDown = 0; },
         "timeShutDown"},
        {"a missing flag", [](json& d) { d.erase("showEmailScreen"); },
         [](GameInfo& g) { g.showEmailScreen = false; }, "showEmailScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Text, parsed record and expected record are built anew for each case, so damage never
        // adds up from one case to the next.
        json j = json::parse(SaveData::toText(filledRecord()));
        c.damage(j["saveData"]);
        testing_support::LogCapture log;
        auto loaded = SaveData::fromText(j.dump());
        ASSERT_NE(loaded, nullptr);
        GameInfo expected = filledRecord();
        c.fix(expected);
        expectSame(*loaded, expected);
        // The space after the name matters: without it, sceneInfo[0] would also be found in a
        // message about sceneInfo[0][0].isEnable, and the wrong level could be reported unnoticed.
        EXPECT_TRUE(log.contains("SaveData: " + c.logged + " ")) << testing::PrintToString(log.lines);
        // Exactly one line per damaged field. A whole mission falling back to its defaults must
        // not produce a further message for each of its 14 slots.
        EXPECT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
    }
}

TEST_F(SaveDataTest, ADamagedRecordIsSetAsideAndTheBackupOrAFreshRecordTakesOver) {
    const std::string good = SaveData::toText(filledRecord());
    json wrongRoot = json::parse(good);
    wrongRoot["format"] = "something else";
    json noProgress = json::parse(good);
    noProgress["saveData"] = json::array();
    json wrongKind = json::parse(good);
    wrongKind["saveData"]["type"] = "SceneInfo";
    // Each text fails at a different stage: parsing, the kind of the root, its format, the kind of
    // saveData, or the type named inside it. The random bytes have length 7 for six written
    // characters, so the literal's closing zero byte belongs to the record too.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"random bytes", std::string("\x8f\x01\xff{[\"", 7)},
        {"empty", ""},
        {"wrong root", wrongRoot.dump()},
        {"not an object", "[1,2,3]"},
        {"no progress in it", noProgress.dump()},
        {"progress of another kind", wrongKind.dump()},
    };
    testing_support::LogCapture log;
    for (const auto& [what, text] : damaged) {
        for (bool withBackup : {true, false}) {
            // A new store for each round keeps the count of set-aside records at one; store()
            // finds the new one by itself.
            platform::Runtime::current().setRecords(std::make_shared<platform::MemoryRecordStore>());
            store().put("Gloamhall31", text);
            if (withBackup) store().putBackup("Gloamhall31", good);
            auto g = SaveData::loadData();
            if (withBackup) {
                ASSERT_NE(g, nullptr) << what;
                EXPECT_EQ(g->energy(), 77u) << what;
                // Loading the backup also writes it back as the record, so the next launch finds a
                // good record straight away.
                EXPECT_EQ(store().read("Gloamhall31"), good) << what;  // the record again
            } else {
                EXPECT_EQ(g, nullptr) << what;  // the caller starts fresh
                EXPECT_FALSE(store().read("Gloamhall31").has_value()) << what;
            }
            ASSERT_EQ(store().setAsideRecords().size(), 1u) << what;
            EXPECT_EQ(store().setAsideRecords().begin()->second, text) << what;  // kept, never overwritten
        }
    }
    EXPECT_TRUE(log.contains("SaveData: loaded the backup of Gloamhall31"));
    EXPECT_TRUE(log.contains("SaveData: no usable record; starting fresh"));
}

// A record of a newer format is no damage: it and its backup stay as they are, and the run plays
// a fresh record without saving, saying why.
TEST_F(SaveDataTest, ARecordOfANewerVersionIsLeftAloneAndTheRunDoesNotSave) {
    // The newer text is the good one with a higher version and one unknown field, so the version
    // alone has to stop the loader; the rest would still load.
    const std::string good = SaveData::toText(filledRecord());
    json newer = json::parse(good);
    newer["version"] = SaveData::kFormatVersion + 1;
    newer["saveData"]["aFieldOfLater"] = json::array({1, 2});
    struct Case {
        std::string what, record, backup;  // empty: none
    };
    const Case cases[] = {{"a newer record, an older backup", newer.dump(), good},
                          {"a newer record, no backup", newer.dump(), ""},
                          {"a newer record and backup", newer.dump(), newer.dump()},
                          {"no record, a newer backup", "", newer.dump()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::HeadlessStage run;  // a launch of its own
        auto records = std::make_shared<platform::MemoryRecordStore>();
        run.runtime().setRecords(records);
        if (!c.record.empty()) records->put("Gloamhall31", c.record);
        if (!c.backup.empty()) records->putBackup("Gloamhall31", c.backup);
        // A newer record is discovered only by loading, so before loadData the run still believes
        // it can save.
        EXPECT_EQ(SaveData::savesOff(), SaveData::SavesOff::No);
        testing_support::LogCapture log;
        // Null even in the first case, where an older backup could be read. Playing on from that
        // backup and saving would in the end replace the newer progress.
        EXPECT_EQ(SaveData::loadData(), nullptr);
        EXPECT_EQ(SaveData::savesOff(), SaveData::SavesOff::NewerRecord);
        EXPECT_STREQ(SaveData::savesOffText(SaveData::savesOff()), "saves_off_newer");
        GameInfo fresh;
        EXPECT_FALSE(SaveData::saveData(fresh));
        EXPECT_FALSE(SaveData::saveData(fresh));
        // value_or turns an absent record into the empty text that Case uses for none, so the same
        // line also proves that no record was created where there was none.
        EXPECT_EQ(records->read("Gloamhall31").value_or(""), c.record);
        EXPECT_EQ(records->readBackup("Gloamhall31").value_or(""), c.backup);
        EXPECT_TRUE(records->setAsideRecords().empty());
        EXPECT_TRUE(log.contains("newer build")) << testing::PrintToString(log.lines);
    }
}

// A game that cannot save keeps the real reason, known from the start where it can be, and saves
// again once the reason is gone.
TEST_F(SaveDataTest, SavesOffKeepTheirRealReason) {
    using platform::WriteProblem;
    using Off = SaveData::SavesOff;
    // The two problems differ in when they are known. refused is known to the store before any
    // write, while failsWith comes to light only when a write is tried.
    struct Case {
        std::string what;
        WriteProblem refused, failsWith;  // None: that one does not happen
        Off expected;
        const char* text;
    };
    const Case cases[] = {
        {"a second game on the folder", WriteProblem::AnotherGame, WriteProblem::None, Off::AnotherGame,
         "saves_off_another_game"},
        {"a read-only folder", WriteProblem::ReadOnly, WriteProblem::None, Off::ReadOnly, "saves_off_read_only"},
        {"a full disk", WriteProblem::None, WriteProblem::NoRoom, Off::NoRoom, "saves_off_full"},
        {"another failure", WriteProblem::None, WriteProblem::Failed, Off::Failed, "saves_off_failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::HeadlessStage run;
        auto records = std::make_shared<platform::MemoryRecordStore>();
        run.runtime().setRecords(records);
        records->refused = c.refused;
        records->failWrites = c.failsWith != WriteProblem::None;
        records->failsWith = c.failsWith;
        // A refused store gives its reason before the first save, so the player can be told at the
        // start. With a full disk savesOff still says No here and changes during the save below.
        EXPECT_EQ(SaveData::savesOff(), c.refused == WriteProblem::None ? Off::No : c.expected);
        testing_support::EventSpy spy(EventManager::instance(), {CustomEvents::SAVES_OFF_CHANGED});
        testing_support::LogCapture quiet;
        GameInfo g;
        EXPECT_FALSE(SaveData::saveData(g));
        EXPECT_EQ(SaveData::savesOff(), c.expected);
        EXPECT_STREQ(SaveData::savesOffText(SaveData::savesOff()), c.text);
        // One event for the failed save, in the refused cases too, although their reason could
        // already be read before it.
        EXPECT_EQ(spy.count(CustomEvents::SAVES_OFF_CHANGED), 1u);
        records->refused = WriteProblem::None;
        records->failWrites = false;
        // The same run saves again without a restart: saveData has to try the store anew each time
        // and not trust the reason it remembered. The return to No is announced as well, which
        // makes the second event.
        EXPECT_TRUE(SaveData::saveData(g));
        EXPECT_EQ(SaveData::savesOff(), Off::No);
        EXPECT_EQ(spy.count(CustomEvents::SAVES_OFF_CHANGED), 2u);
    }
}

// The game leaves this state itself when it sets a damaged record aside and the run ends before
// its first save.
TEST_F(SaveDataTest, AMissingRecordWithAGoodBackupComesBackAsTheRecord) {
    const std::string good = SaveData::toText(filledRecord());
    store().putBackup("Gloamhall31", good);
    auto g = SaveData::loadData();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->energy(), 77u);
    EXPECT_EQ(store().read("Gloamhall31"), good);
    // Two saves on: the good copy is never pushed out by newer ones it did not lead to.
    ASSERT_TRUE(SaveData::saveData(*g));
    EXPECT_EQ(store().readBackup("Gloamhall31"), good);
    ASSERT_TRUE(SaveData::saveData(*g));
    // Only the energy is compared this time, since the backup may by now be a text that saveData
    // wrote with a stamp of its own.
    EXPECT_EQ(SaveData::fromText(*store().readBackup("Gloamhall31"))->energy(), 77u);
}

TEST_F(SaveDataTest, ADamagedBackupIsSetAsideTooAndNothingIsOverwritten) {
    store().put("Gloamhall31", "{\"damaged record");
    store().putBackup("Gloamhall31", "{\"damaged backup");
    EXPECT_EQ(SaveData::loadData(), nullptr);
    GameInfo fresh;
    ASSERT_TRUE(SaveData::saveData(fresh));
    // Saving twice gives the new progress the chance to reach both the record and the backup;
    // neither may replace a text that was set aside.
    ASSERT_TRUE(SaveData::saveData(fresh));
    std::vector<std::string> kept;
    for (const auto& [name, text] : store().setAsideRecords()) kept.push_back(text);
    EXPECT_EQ(kept, (std::vector<std::string>{"{\"damaged backup", "{\"damaged record"}));
}

TEST_F(SaveDataTest, AnUnreadableRecordIsSetAsideAndTheBackupTried) {
    const std::string good = SaveData::toText(filledRecord());
    for (bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without");
        platform::Runtime::current().setRecords(std::make_shared<platform::MemoryRecordStore>());
        store().putUnreadable("Gloamhall31");
        if (withBackup) store().putBackup("Gloamhall31", good);
        auto g = SaveData::loadData();
        EXPECT_EQ(g != nullptr, withBackup);
        EXPECT_EQ(store().setAsideRecords().size(), 1u);
        GameInfo fresh;
        // Both branches are lvalues of GameInfo, so saveData stamps the loaded or the fresh object
        // itself and no copy is made.
        EXPECT_TRUE(SaveData::saveData(g ? *g : fresh));  // out of the way: saves write again
    }
}

// Thousands of mutated records: the loader must never crash, hang or trip the sanitizers.
TEST_F(SaveDataTest, MutatedRecordsNeverBreakTheLoader) {
    const std::string good = SaveData::toText(filledRecord());
    testing_support::LogCapture quiet;
    // The fixed seed gives the same mutations on each run of the same build, so a failure can be
    // repeated.
    std::mt19937 rng(1234);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = good;
        const int edits = 1 + rng() % 8;
        for (int e = 0; e < edits; ++e) {
            // The remainder needs a text that is not empty. Cutting at position 0 would leave
            // none, which is why an empty text becomes a single brace after each edit.
            const std::size_t at = rng() % text.size();
            switch (rng() % 4) {
                case 0: text[at] = static_cast<char>(rng() % 256); break;
                case 1: text.erase(at, 1 + rng() % 20); break;
                // Inserts one to three copies of a character that means something in JSON. The
                // list has 23 characters, which must match the 23 in the remainder when one is
                // added.
                case 2: text.insert(at, std::string(1 + rng() % 3, "0123456789-.e[]{},:\"ntf"[rng() % 23])); break;
                case 3: text.resize(at); break;
            }
            if (text.empty()) text = "{";
        }
        // A null result is a proper answer to a damaged text. Only records that were accepted have
        // to keep the list sizes and upper limits.
        if (auto g = SaveData::fromText(text)) {
            ++accepted;
            EXPECT_EQ(g->sceneInfo.size(), 56u);
            EXPECT_LE(g->currentMission(), 55u);
            for (const auto& mission : g->sceneInfo) {
                ASSERT_EQ(mission.size(), 14u);
                for (const auto& slot : mission) {
                    EXPECT_LE(slot.starsNum, 3u);
                    EXPECT_LE(slot.modeSelectArr.size(), 3u);
                }
            }
        }
    }
    EXPECT_GT(accepted, 0);  // some mutations are harmless (digits changed)
}

}  // namespace
