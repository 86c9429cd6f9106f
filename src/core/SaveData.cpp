/*
 * Turns the game's progress into a JSON record and back, and tracks whether saving works. saveData
 * stamps the progress, serialises it with toText and writes it to the Runtime's record store;
 * loadData tries the record, then its backup, through fromText. A bad envelope rejects a whole
 * text, while a bad field inside it costs only that field. Both directions share one SaveState per
 * Runtime, from which savesOff derives the reason shown to the player.
 */
#include "core/SaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GlobalTime.h"
#include "core/RecordFields.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using nlohmann::json;

namespace {

// A record that cannot be trusted: thrown inside the reader, caught by loadData.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A record of a later format than this build reads: not damage, only not ours to read or replace.
struct NewerRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each mode becomes a row of label, mode and done, the layout readMode expects. The mode keeps its
// kind, number or text, because the reader picks the variant by it.
json sceneToJson(const SceneInfo& s) {
    json modes = json::array();
    for (const ModeEntry& e : s.modeSelectArr) {
        json mode = std::holds_alternative<int64_t>(e.mode) ? json(std::get<int64_t>(e.mode))
                                                            : json(std::get<std::string>(e.mode));
        modes.push_back(json::array({e.label, mode, e.done}));
    }
    return {{"type", "SceneInfo"}, {"isEnable", s.isEnable}, {"starsNum", s.starsNum}, {"modeSelectArr", modes}};
}

json missionToJson(const MissionInfo& m) {
    // A mission without a door row is written as null, which readMission passes over without a log
    // line.
    json row = m.unlockMissionArr ? json(*m.unlockMissionArr) : json(nullptr);
    return {{"type", "MissionInfo"},
            {"hoOrderArr", m.hoOrderArr},
            {"currentPattern", m.currentPattern},
            {"currentScore", m.currentScore},
            {"unlockMissionArr", row}};
}

// For fields the record cannot do without: absence throws and so rejects the whole text, unlike
// RecordFields, which falls back to a default.
const json& field(const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw BadRecord(std::string("missing ") + name);
    return *it;
}

// A whole number however it was written (2 or 2.0); nothing for fractions and non-numbers.
std::optional<int64_t> wholeNumber(const json& v) {
    if (v.is_number_integer()) {
        // is_number_integer is also true for unsigned values, and one above the int64_t maximum
        // would come out negative.
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) return {};
        return v.get<int64_t>();
    }
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // The upper test is >= because the int64_t maximum has no exact double and rounds up to 2^63,
    // which no longer fits. -2^63 does fit and is let through.
    if (!std::isfinite(d) || d != std::trunc(d) || d >= limit || d < -limit) return std::nullopt;
    return static_cast<int64_t>(d);
}

std::string indexed(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

std::optional<ModeEntry> readMode(const json& row) {
    if (!row.is_array() || row.size() != 3 || !row[0].is_string()) return std::nullopt;
    ModeEntry e;
    e.label = row[0].get<std::string>();
    if (row[1].is_string()) e.mode = row[1].get<std::string>();
    else if (auto whole = wholeNumber(row[1])) e.mode = *whole;
    else return std::nullopt;
    if (!row[2].is_number() || !std::isfinite(row[2].get<double>())) return std::nullopt;
    // Any positive number counts as done: 2 becomes 1, and 0 or -1 becomes 0.
    e.done = row[2].get<double>() > 0 ? 1 : 0;
    return e;
}

SceneInfo readScene(const json& j, const std::string& where) {
    SceneInfo s;
    const RecordFields f(j, where);
    // An object with the wrong tag yields an untouched default scene, so its slot is still filled.
    if (!f.isA("SceneInfo")) return s;
    f.flag("isEnable", s.isEnable);
    f.count("starsNum", s.starsNum, 3);
    if (const json* modes = f.list("modeSelectArr")) {
        // A malformed row is dropped; the others stay.
        for (const json& row : *modes) {
            // The limit counts accepted rows, not rows read: of four rows with the second
            // malformed, the first, third and fourth are kept.
            if (s.modeSelectArr.size() == 3) break;
            if (auto e = readMode(row)) s.modeSelectArr.push_back(*e);
        }
    }
    return s;
}

MissionInfo readMission(const json& j, int mission, const std::string& where) {
    MissionInfo m;
    // Door missions always have a row (a shut copy of the table's if the saved one is unusable);
    // other missions never do.
    const auto table = Constants::getParamsToUnlockMission(mission);
    // Set before the tag check, so even a mission that is rejected below comes back with its door
    // row.
    m.unlockMissionArr = table;
    const RecordFields f(j, where);
    if (!f.isA("MissionInfo")) return m;
    if (const json* order = f.list("hoOrderArr")) {
        // All or nothing: one entry that is not a text discards the whole order, since skipping it
        // would shift the pictures after it.
        if (std::all_of(order->begin(), order->end(), [](const json& name) { return name.is_string(); })) {
            for (const json& name : *order) m.hoOrderArr.push_back(name.get<std::string>());
        } else {
            f.bad("hoOrderArr", "holds a non-text");  // an empty order: the mission map draws it again
        }
    }
    f.whole("currentPattern", m.currentPattern, -1, std::numeric_limits<int32_t>::max());
    f.count("currentScore", m.currentScore);
    const json* row = f.find("unlockMissionArr", RecordFields::Missing::Quiet);
    // Without a table row the saved one is ignored, whatever it holds. A row of four is accepted
    // too, but only its first three numbers are read.
    if (table && row && row->is_array() && (row->size() == 3 || row->size() == 4) &&
        std::all_of(row->begin(), row->end(), [](const json& n) { return n.is_number(); })) {
        DoorRow saved{};
        for (int i = 0; i < 3; ++i) RecordFields::countOf((*row)[i], saved[i]);
        m.unlockMissionArr = saved;
    }
    return m;
}

std::shared_ptr<GameInfo> readGameInfo(const json& root) {
    // The object test must come first, because value() throws a type error on anything but an
    // object.
    if (!root.is_object() || root.value("format", "") != SaveData::kFormat) throw BadRecord("not a save record");
    const auto version = wholeNumber(field(root, "version"));
    if (!version || *version < 1) throw BadRecord("unknown format version");
    // Checked before "saveData" is looked up, so a later format that arranges its content
    // differently is reported as newer and not as damaged.
    if (*version > SaveData::kFormatVersion) {
        throw NewerRecord("written in format version " + std::to_string(*version) +
                          " by a newer build; this one reads " + std::to_string(SaveData::kFormatVersion));
    }
    const json& j = field(root, "saveData");
    if (!j.is_object() || j.value("type", "") != "GameInfo") throw BadRecord("no progress in it");

    // Field by field onto a fresh record, whose values are the defaults.
    auto info = std::make_shared<GameInfo>();
    const RecordFields f(j, "");
    const json* scenes = f.list("sceneInfo");
    const json* missions = f.list("missionInfo");
    const json* stars = f.list("stsrsToComplete");
    for (const json* list : {scenes, missions, stars}) {
        // One line covers all three lists; the break ends only this check, and the loops below
        // still read what they can.
        if (list && list->size() != GameInfo::kMissionSlots) {
            platform::log("SaveData: list sizes differ from ", GameInfo::kMissionSlots, "; padding or dropping");
            break;
        }
    }
    // A null list skips the loop. A short list leaves the remaining slots at their defaults, and
    // entries past the last slot are ignored.
    for (std::size_t m = 0; scenes && m < scenes->size() && m < GameInfo::kMissionSlots; ++m) {
        const json& slots = (*scenes)[m];
        if (!slots.is_array()) {
            f.bad(indexed("sceneInfo", m), "is not a list");
            continue;
        }
        for (std::size_t s = 0; s < slots.size() && s < Constants::SCENE_NUMBERS; ++s) {
            info->sceneInfo[m][s] =
                readScene(slots[s], indexed("sceneInfo", m) + "[" + std::to_string(s) + "]");
        }
    }
    for (std::size_t m = 0; missions && m < missions->size() && m < GameInfo::kMissionSlots; ++m) {
        info->missionInfo[m] = readMission((*missions)[m], static_cast<int>(m), indexed("missionInfo", m));
    }
    for (std::size_t m = 0; stars && m < stars->size() && m < GameInfo::kMissionSlots; ++m) {
        // countOf writes nothing when it fails, so the slot keeps its default.
        if (!RecordFields::countOf((*stars)[m], info->stsrsToComplete[m])) {
            f.bad(indexed("stsrsToComplete", m), "is not a count");
        }
    }
    f.flag("showEmailScreen", info->showEmailScreen);
    f.flag("standardRewardVideo", info->standardRewardVideo);
    f.number("timeShutDown", info->timeShutDown);
    f.count("matchThreeCount", info->matchThreeCount, std::numeric_limits<uint32_t>::max(),
            RecordFields::Missing::Quiet);
    // The highest valid mission index. A larger saved number is pulled down to it, so both mission
    // counters stay inside the mission arrays.
    const uint32_t lastMission = GameInfo::kMissionSlots - 1;
    // The counters are read as a copy, overwritten field by field and put back in one go, so a
    // missing one returns with the value it started with.
    GameInfo::Counters c = info->counters();
    f.count("currentMission", c.currentMission, lastMission);
    f.count("biggestMission", c.biggestMission, lastMission);
    f.count("energy", c.energy);
    f.count("timePack", c.timePack);
    f.count("singleHint", c.singleHint);
    f.count("multiHint", c.multiHint);
    f.count("currentGemCounts", c.gems);
    f.count("currentKeyCount", c.keys);
    info->restoreCounters(c);
    return info;
}

}  // namespace

// The name depends on both the game name and the difficulty, so these must be set before the first
// load or save. Each difficulty has a record of its own.
std::string SaveData::recordName() { return gameName + std::to_string(Constants::DIFFICULT_LEVEL); }

// The keys here must match those in readGameInfo letter for letter, "stsrsToComplete" included. A
// key changed on one side only would load as its default, and records already saved would lose
// that field.
std::string SaveData::toText(const GameInfo& info) {
    json scenes = json::array();
    for (const auto& mission : info.sceneInfo) {
        json slots = json::array();
        for (const SceneInfo& s : mission) slots.push_back(sceneToJson(s));
        scenes.push_back(slots);
    }
    json missions = json::array();
    for (const MissionInfo& m : info.missionInfo) missions.push_back(missionToJson(m));
    const GameInfo::Counters c = info.counters();
    json record = {{"type", "GameInfo"},
                   {"sceneInfo", scenes},
                   {"showEmailScreen", info.showEmailScreen},
                   {"currentMission", c.currentMission},
                   {"standardRewardVideo", info.standardRewardVideo},
                   {"biggestMission", c.biggestMission},
                   {"stsrsToComplete", info.stsrsToComplete},
                   {"missionInfo", missions},
                   {"energy", c.energy},
                   {"timePack", c.timePack},
                   {"singleHint", c.singleHint},
                   {"multiHint", c.multiHint},
                   {"timeShutDown", info.timeShutDown},
                   {"currentGemCounts", c.gems},
                   {"currentKeyCount", c.keys},
                   {"matchThreeCount", info.matchThreeCount}};
    // Format and version sit outside the progress, so a reader can judge them before touching the
    // rest.
    return json{{"format", kFormat}, {"version", kFormatVersion}, {"saveData", record}}.dump();
}

std::shared_ptr<GameInfo> SaveData::fromText(const std::string& text, bool* newer) {
    if (newer) *newer = false;
    try {
        return readGameInfo(json::parse(text));
    } catch (const NewerRecord& e) {
        platform::log("SaveData: the record is ", e.what());
        if (newer) *newer = true;
        return nullptr;
    } catch (const std::exception& e) {
        platform::log("SaveData: the record cannot be read: ", e.what());
        return nullptr;
    }
}

namespace {

// What this run knows about its saves.
struct SaveState {
    // Once set, nothing clears it, so saving stays off for the rest of the run.
    bool newerRecord = false;  // the record (or its backup) is a newer build's
    SaveData::SavesOff lastWrite = SaveData::SavesOff::No;
    bool reported = false;
    SaveData::SavesOff shown = SaveData::SavesOff::No;  // as last announced
};

SaveState& state() { return platform::Runtime::current().slot<SaveData, SaveState>(); }

// The line on the menu and the mission map follows every change.
void announceIfChanged() {
    const SaveData::SavesOff now = SaveData::savesOff();
    if (now == state().shown) return;
    // Stored before the event is posted, so a handler that saves again during the event finds no
    // change and does not post a second time.
    state().shown = now;
    EventManager::instance().post(CustomEvents::SAVES_OFF_CHANGED);
}

// A save that cannot be written says why once a run; the game goes on without it.
void reportWriteFailure(const std::string& name, const std::string& reason) {
    // One flag serves every reason, so a later failure of another kind is not logged, though
    // savesOff still reports it.
    if (state().reported) return;
    state().reported = true;
    platform::log("SaveData: cannot save ", name, ": ", reason, " (the game goes on; said once)");
}

void leaveNewerRecord(const std::string& name) {
    // saveData tests this flag before it reaches the store, which is what protects the newer files
    // from being overwritten.
    state().newerRecord = true;
    platform::log("SaveData: ", name, " and its backup are left as they are; this run plays without saving");
}

}  // namespace

// The first reason that applies wins: a newer record, then a refusal by the store itself, then the
// result of the last write.
SaveData::SavesOff SaveData::savesOff() {
    const SaveState& s = state();
    if (s.newerRecord) return SavesOff::NewerRecord;
    const auto refusal = platform::Runtime::current().records().refusal();
    if (refusal != platform::WriteProblem::None) return savesOffFor(refusal);
    return s.lastWrite;
}

SaveData::SavesOff SaveData::savesOffFor(platform::WriteProblem problem) {
    using P = platform::WriteProblem;
    switch (problem) {
        case P::None: return SavesOff::No;
        case P::AnotherGame: return SavesOff::AnotherGame;
        case P::ReadOnly: return SavesOff::ReadOnly;
        case P::NoRoom: return SavesOff::NoRoom;
        case P::Failed: return SavesOff::Failed;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new problem is left unhandled.
    return SavesOff::Failed;
}

const char* SaveData::savesOffText(SavesOff why) {
    switch (why) {
        case SavesOff::No: return "";
        case SavesOff::NewerRecord: return "saves_off_newer";
        case SavesOff::AnotherGame: return "saves_off_another_game";
        case SavesOff::ReadOnly: return "saves_off_read_only";
        case SavesOff::NoRoom: return "saves_off_full";
        case SavesOff::Failed: return "saves_off_failed";
    }
    return "";
}

bool SaveData::saveData(GameInfo& info, std::optional<double> stamp) {
    // The caller's record is stamped even when the write is then refused or fails. A stamp of 0 is
    // used as given, because the test is whether a stamp was passed, not its value.
    info.timeShutDown = stamp ? *stamp : GlobalTime::getCurrentTime();
    const std::string name = recordName();
    if (state().newerRecord) {
        reportWriteFailure(name, "the record there is a newer build's");
        return false;
    }
    auto& store = platform::Runtime::current().records();
    const bool written = store.write(name, toText(info));
    if (!written) reportWriteFailure(name, store.lastError());
    // Success clears an earlier failure, so a full disk that gains room again ends the notice at
    // the next save. lastProblem is asked for only after a failed write.
    state().lastWrite = written ? SavesOff::No : savesOffFor(store.lastProblem());
    announceIfChanged();
    return written;
}

// Returns nullptr both when there is nothing usable and when the files belong to a newer build.
// After the second, savesOff() gives NewerRecord.
std::shared_ptr<GameInfo> SaveData::loadData() {
    using Status = platform::RecordRead::Status;
    auto& store = platform::Runtime::current().records();
    const std::string name = recordName();
    const platform::RecordRead record = store.load(name);
    bool newer = false;
    if (record.status == Status::Found) {
        if (auto info = fromText(record.text, &newer)) {
            platform::log("SaveData: loaded ", name);
            return info;
        }
        // Leaves before the backup is tried: going on with older progress would mean moving or
        // replacing a record that is intact.
        if (newer) {
            leaveNewerRecord(name);
            return nullptr;
        }
        // Keep the damaged file for good: the next save must not destroy what may still be rescued.
        store.setAside(name);
    } else if (record.status == Status::Unreadable) {
        // Out of the way if it can be moved, so that saves can write again; else left alone.
        platform::log("SaveData: ", record.reason);
        store.setAside(name);
    }
    const platform::RecordRead backup = store.loadBackup(name);
    // Quiet only when both are missing. A damaged record without a backup goes on to the log line
    // at the end.
    if (backup.status == Status::Missing && record.status == Status::Missing) return nullptr;  // a first launch
    if (backup.status == Status::Found) {
        if (auto info = fromText(backup.text, &newer)) {
            // The backup's text is written back as it stands, not serialised anew. If that fails,
            // the progress is still returned and the failure is kept for savesOff.
            platform::log("SaveData: loaded the backup of ", name);
            // The record again at once: the next saves must not push the only good copy out.
            if (!store.write(name, backup.text)) {
                reportWriteFailure(name, store.lastError());
                state().lastWrite = savesOffFor(store.lastProblem());
            }
            return info;
        }
        if (newer) {
            leaveNewerRecord(name);
            return nullptr;
        }
    }
    // What gets here exists but is unusable, either unreadable or rejected by fromText. It is set
    // aside like the record, so its content is not lost to later saves.
    if (backup.status != Status::Missing) {
        if (backup.status == Status::Unreadable) platform::log("SaveData: ", backup.reason);
        store.setAsideBackup(name);
    }
    platform::log("SaveData: no usable record; starting fresh");
    return nullptr;
}
