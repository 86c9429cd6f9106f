// The object table: every object of the manifest has a picture source, none is a text badge, and
// no two objects of one layout share a source (they would be one shape in the silhouette modes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = GLOAMHALL_SOURCE_DIR;

json manifest() {
    std::ifstream in(kSource / "assets/library/manifest.json");
    return json::parse(in, nullptr, false);
}

// Label (or symbol) -> source, from the committed table.
std::map<std::string, std::string> table() {
    std::ifstream in(kSource / "tools/artlib/emoji_table.tsv");
    std::map<std::string, std::string> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string label, source;
        std::getline(fields, label, '\t');
        std::getline(fields, source, '\t');
        rows[label] = source;
    }
    return rows;
}

// Until the layouts are catalogued, the objects of one room (the number that ends the name) count
// as one layout, which is stricter.
std::string layoutOf(const std::string& name) {
    static const std::regex kRoom(R"(_item_(\d+)|_(\d+)$)");
    std::smatch m;
    if (!std::regex_search(name, m, kRoom)) return name;
    return m[1].matched ? m[1].str() : m[2].str();
}

TEST(ObjectSources, EveryObjectHasAPictureAndNoneIsABadge) {
    const json m = manifest();
    ASSERT_FALSE(m.is_discarded());
    const auto rows = table();
    static const std::regex kSourceForm(
        R"(([0-9a-f]+(-[0-9a-f]+)*|(noto|openmoji|game-icons|drawn)/[a-z0-9-]+)(\*[2-4])?)");
    int objects = 0;
    for (const auto& s : m["symbols"]) {
        if (s.value("art", "") != "item") continue;
        ++objects;
        const std::string name = s["name"], label = s["label"];
        auto row = rows.count(name) ? rows.find(name) : rows.find(label);
        ASSERT_NE(row, rows.end()) << name << " \"" << label << "\" has no row in the object table";
        EXPECT_TRUE(std::regex_match(row->second, kSourceForm)) << name << ": " << row->second;
    }
    EXPECT_GT(objects, 700);
}

// Every row of the table names its source and says what the picture shows, so that a picture
// that is not literally its label (a finish, a plural, another set's drawing) keeps its reason.
TEST(ObjectSources, EveryRowSaysWhatItsPictureShows) {
    std::ifstream in(kSource / "tools/artlib/emoji_table.tsv");
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++rows;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        ASSERT_EQ(fields.size(), 4u) << line;
        EXPECT_FALSE(fields[1].empty()) << line;
        EXPECT_GE(fields[3].size(), 3u) << fields[0] << " says nothing of its picture";
        const bool finished = fields[2] == "wood" || fields[2] == "carved" || fields[2] == "toy" || fields[2] == "paper" || fields[2] == "silver";
        if (finished || fields[1].find('*') != std::string::npos)
            EXPECT_NE(fields[3].find(' '), std::string::npos) << fields[0] << ": a changed picture needs its reason";
    }
    EXPECT_GT(rows, 400);
}

// A label that names several things ("roses", "pills") is drawn as several, or a player looks for
// one rose; only the words for one thing in the plural ("scissors") and pictures that are several
// already ("grapes", a box of "matches") show one.
TEST(ObjectSources, APluralLabelShowsSeveral) {
    static const std::set<std::string> kOneThing = {
        "books",    "bottle caps", "cherries", "chimes", "eyeglasses", "gloves",     "grapes",   "handcuffs",
        "headphones", "letter s", "matches",  "pincers", "santa claus", "scissors", "sunglasses"};
    for (const auto& [label, source] : table()) {
        if (label.find("_item_") != std::string::npos || label.size() < 2 || label.back() != 's' ||
            label.ends_with("ss") || kOneThing.count(label))
            continue;
        EXPECT_NE(source.find('*'), std::string::npos) << "\"" << label << "\" is drawn as one: " << source;
    }
}

TEST(ObjectSources, NoTwoObjectsOfALayoutShareASourceButTheLookAlikes) {
    const json m = manifest();
    ASSERT_FALSE(m.is_discarded());
    const auto rows = table();
    std::map<std::pair<std::string, std::string>, std::string> owner;  // (layout, source) -> group
    for (const auto& s : m["symbols"]) {
        if (s.value("art", "") != "item") continue;
        const std::string name = s["name"], label = s["label"];
        const std::string source = rows.count(name) ? rows.at(name) : rows.count(label) ? rows.at(label) : "";
        const std::string group = s.contains("group") ? s["group"].get<std::string>() : name;
        auto [it, added] = owner.emplace(std::make_pair(layoutOf(name), source), group);
        EXPECT_TRUE(added || it->second == group) << it->second << " and " << name << " share " << source;
    }
}

}  // namespace
