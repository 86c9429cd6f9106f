#include "core/SaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GlobalTime.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using nlohmann::json;

namespace {

// A record that cannot be trusted: thrown inside the reader, caught by loadData.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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
    json row = m.unlockMissionArr ? json(*m.unlockMissionArr) : json(nullptr);
    return {{"type", "MissionInfo"},
            {"hoOrderArr", m.hoOrderArr},
            {"currentPattern", m.currentPattern},
            {"currentScore", m.currentScore},
            {"unlockMissionArr", row}};
}

const json& field(const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw BadRecord(std::string("missing ") + name);
    return *it;
}

bool readBool(const json& object, const char* name) {
    const json& v = field(object, name);
    if (!v.is_boolean()) throw BadRecord(std::string("not a flag: ") + name);
    return v.get<bool>();
}

// A whole number however it was written (2 or 2.0); nothing for fractions and non-numbers.
std::optional<int64_t> wholeNumber(const json& v) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) return {};
        return v.get<int64_t>();
    }
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (!std::isfinite(d) || d != std::trunc(d) || d >= limit || d < -limit) return std::nullopt;
    return static_cast<int64_t>(d);
}

double readNumber(const json& v, const char* name) {
    if (!v.is_number()) throw BadRecord(std::string("not a number: ") + name);
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw BadRecord(std::string("not finite: ") + name);
    return d;
}

// A count: whole, 0 .. max.
uint32_t readCount(const json& v, const char* name, uint32_t max = std::numeric_limits<uint32_t>::max()) {
    const double d = std::trunc(readNumber(v, name));
    if (d <= 0) return 0;
    return d >= max ? max : static_cast<uint32_t>(d);
}

void expectType(const json& object, const char* type) {
    if (!object.is_object() || field(object, "type") != type) throw BadRecord(std::string("not a ") + type);
}

std::optional<ModeEntry> readMode(const json& row) {
    if (!row.is_array() || row.size() != 3 || !row[0].is_string()) return std::nullopt;
    ModeEntry e;
    e.label = row[0].get<std::string>();
    if (row[1].is_string()) e.mode = row[1].get<std::string>();
    else if (auto whole = wholeNumber(row[1])) e.mode = *whole;
    else return std::nullopt;
    if (!row[2].is_number() || !std::isfinite(row[2].get<double>())) return std::nullopt;
    e.done = row[2].get<double>() > 0 ? 1 : 0;
    return e;
}

SceneInfo readScene(const json& j) {
    expectType(j, "SceneInfo");
    SceneInfo s;
    s.isEnable = readBool(j, "isEnable");
    s.starsNum = readCount(field(j, "starsNum"), "starsNum", 3);
    const json& modes = field(j, "modeSelectArr");
    if (!modes.is_array()) throw BadRecord("modeSelectArr is not a list");
    for (const json& row : modes) {
        if (s.modeSelectArr.size() == 3) break;
        if (auto e = readMode(row)) s.modeSelectArr.push_back(*e);
    }
    return s;
}

MissionInfo readMission(const json& j, int mission) {
    expectType(j, "MissionInfo");
    MissionInfo m;
    const json& order = field(j, "hoOrderArr");
    if (!order.is_array()) throw BadRecord("hoOrderArr is not a list");
    for (const json& name : order) {
        if (!name.is_string()) throw BadRecord("hoOrderArr holds a non-text");
        m.hoOrderArr.push_back(name.get<std::string>());
    }
    const double pattern = std::trunc(readNumber(field(j, "currentPattern"), "currentPattern"));
    m.currentPattern = static_cast<int32_t>(std::clamp<double>(pattern, -1, std::numeric_limits<int32_t>::max()));
    m.currentScore = readCount(field(j, "currentScore"), "currentScore");
    // Door missions always have a row (a shut copy of the table's if the saved one is unusable);
    // other missions never do.
    const auto table = Constants::getParamsToUnlockMission(mission);
    if (table) {
        m.unlockMissionArr = table;
        const json& row = field(j, "unlockMissionArr");
        if (row.is_array() && (row.size() == 3 || row.size() == 4) &&
            std::all_of(row.begin(), row.end(), [](const json& n) { return n.is_number(); })) {
            DoorRow saved{};
            for (int i = 0; i < 3; ++i) saved[i] = readCount(row[i], "unlockMissionArr");
            m.unlockMissionArr = saved;
        }
    }
    return m;
}

std::shared_ptr<GameInfo> readGameInfo(const json& root) {
    if (!root.is_object() || root.value("format", "") != SaveData::kFormat) throw BadRecord("not a save record");
    const auto version = wholeNumber(field(root, "version"));
    if (!version || *version > SaveData::kFormatVersion || *version < 1) throw BadRecord("unknown format version");
    const json& j = field(root, "saveData");
    expectType(j, "GameInfo");

    auto info = std::make_shared<GameInfo>();
    const json& scenes = field(j, "sceneInfo");
    const json& missions = field(j, "missionInfo");
    const json& stars = field(j, "stsrsToComplete");
    if (!scenes.is_array() || !missions.is_array() || !stars.is_array()) throw BadRecord("lists are not lists");
    if (scenes.size() != GameInfo::kMissionSlots || missions.size() != GameInfo::kMissionSlots ||
        stars.size() != GameInfo::kMissionSlots) {
        platform::log("SaveData: list sizes differ from ", GameInfo::kMissionSlots, "; padding or dropping");
    }
    for (std::size_t m = 0; m < scenes.size() && m < GameInfo::kMissionSlots; ++m) {
        if (!scenes[m].is_array()) throw BadRecord("a mission's slots are not a list");
        for (std::size_t s = 0; s < scenes[m].size() && s < Constants::SCENE_NUMBERS; ++s) {
            info->sceneInfo[m][s] = readScene(scenes[m][s]);
        }
    }
    for (std::size_t m = 0; m < missions.size() && m < GameInfo::kMissionSlots; ++m) {
        info->missionInfo[m] = readMission(missions[m], static_cast<int>(m));
    }
    for (std::size_t m = 0; m < stars.size() && m < GameInfo::kMissionSlots; ++m) {
        info->stsrsToComplete[m] = readCount(stars[m], "stsrsToComplete");
    }
    info->showEmailScreen = readBool(j, "showEmailScreen");
    info->standardRewardVideo = readBool(j, "standardRewardVideo");
    info->timeShutDown = readNumber(field(j, "timeShutDown"), "timeShutDown");
    auto it = j.find("matchThreeCount");
    info->matchThreeCount = it == j.end() ? 0 : readCount(*it, "matchThreeCount");
    const uint32_t lastMission = GameInfo::kMissionSlots - 1;
    info->restoreCounters({readCount(field(j, "currentMission"), "currentMission", lastMission),
                           readCount(field(j, "biggestMission"), "biggestMission", lastMission),
                           readCount(field(j, "energy"), "energy"), readCount(field(j, "timePack"), "timePack"),
                           readCount(field(j, "singleHint"), "singleHint"),
                           readCount(field(j, "multiHint"), "multiHint"),
                           readCount(field(j, "currentGemCounts"), "currentGemCounts"),
                           readCount(field(j, "currentKeyCount"), "currentKeyCount")});
    return info;
}

}  // namespace

std::string SaveData::recordName() { return gameName + std::to_string(Constants::DIFFICULT_LEVEL); }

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
    return json{{"format", kFormat}, {"version", kFormatVersion}, {"saveData", record}}.dump();
}

std::shared_ptr<GameInfo> SaveData::fromText(const std::string& text) {
    try {
        return readGameInfo(json::parse(text));
    } catch (const std::exception& e) {
        platform::log("SaveData: the record cannot be read: ", e.what());
        return nullptr;
    }
}

namespace {

// A save that cannot be written says why once a run; the game goes on without it.
void reportWriteFailure(const std::string& name, const std::string& reason) {
    bool& reported = platform::Runtime::current().slot<SaveData, bool>();
    if (reported) return;
    reported = true;
    platform::log("SaveData: cannot save ", name, ": ", reason, " (the game goes on; said once)");
}

}  // namespace

bool SaveData::saveData(GameInfo& info, std::optional<double> stamp) {
    info.timeShutDown = stamp ? *stamp : GlobalTime::getCurrentTime();
    const std::string name = recordName();
    auto& store = platform::Runtime::current().records();
    if (!store.write(name, toText(info))) {
        reportWriteFailure(name, store.lastError());
        return false;
    }
    return true;
}

std::shared_ptr<GameInfo> SaveData::loadData() {
    using Status = platform::RecordRead::Status;
    auto& store = platform::Runtime::current().records();
    const std::string name = recordName();
    const platform::RecordRead record = store.load(name);
    if (record.status == Status::Found) {
        if (auto info = fromText(record.text)) {
            platform::log("SaveData: loaded ", name);
            return info;
        }
        // Keep the damaged file for good: the next save must not destroy what may still be rescued.
        store.setAside(name);
    } else if (record.status == Status::Unreadable) {
        // Out of the way if it can be moved, so that saves can write again; else left alone.
        platform::log("SaveData: ", record.reason);
        store.setAside(name);
    }
    const platform::RecordRead backup = store.loadBackup(name);
    if (backup.status == Status::Missing && record.status == Status::Missing) return nullptr;  // a first launch
    if (backup.status == Status::Found) {
        if (auto info = fromText(backup.text)) {
            platform::log("SaveData: loaded the backup of ", name);
            // The record again at once: the next saves must not push the only good copy out.
            if (!store.write(name, backup.text)) reportWriteFailure(name, store.lastError());
            return info;
        }
    }
    if (backup.status != Status::Missing) {
        if (backup.status == Status::Unreadable) platform::log("SaveData: ", backup.reason);
        store.setAsideBackup(name);
    }
    platform::log("SaveData: no usable record; starting fresh");
    return nullptr;
}
