// The objects' sizes: each object is drawn at the size of what it is (its label's size class),
// so that no coin lies beside a shoe of its own size and no thing gives itself away by its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = GLOAMHALL_SOURCE_DIR;

// Label -> class, from the committed table ("class smallest largest: label, label, ...").
std::map<std::string, std::string> classOfLabel() {
    std::ifstream in(kSource / "tools/artlib/size_classes.txt");
    std::map<std::string, std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        const std::string cls = line.substr(0, line.find(' '));
        std::istringstream labels(line.substr(colon + 1));
        for (std::string label; std::getline(labels, label, ',');) {
            label.erase(0, label.find_first_not_of(' '));
            label.erase(label.find_last_not_of(' ') + 1);
            if (!label.empty()) out[label] = cls;
        }
    }
    return out;
}

TEST(ObjectSizes, EveryObjectIsDrawnWithinItsSizeClass) {
    std::ifstream in(kSource / "assets/library/manifest.json");
    const json m = json::parse(in, nullptr, false);
    ASSERT_FALSE(m.is_discarded());
    ASSERT_TRUE(m.contains("sizeClasses"));
    const auto classes = classOfLabel();
    std::map<std::string, std::pair<int, int>> groupSize;
    int objects = 0;
    for (const auto& s : m["symbols"]) {
        if (s.value("art", "") != "item") continue;
        ++objects;
        const std::string name = s["name"], label = s["label"], cls = s.value("size", "");
        ASSERT_TRUE(classes.count(label)) << "\"" << label << "\" has no size class";
        EXPECT_EQ(cls, classes.at(label)) << name << ": run tools/artlib/size_objects.py";
        ASSERT_TRUE(m["sizeClasses"].contains(cls)) << name << ": no range for the class \"" << cls << "\"";
        const int lo = m["sizeClasses"][cls][0], hi = m["sizeClasses"][cls][1];
        const int w = s["width"], h = s["height"];
        EXPECT_GE(std::max(w, h), lo) << name << " (" << cls << ") is drawn too small: " << w << " x " << h;
        EXPECT_LE(std::max(w, h), hi) << name << " (" << cls << ") is drawn too big: " << w << " x " << h;
        // Look-alikes of one group share their size, so that none stands out.
        if (s.contains("group")) {
            auto [at, added] = groupSize.emplace(s["group"].get<std::string>(), std::make_pair(w, h));
            EXPECT_TRUE(added || at->second == std::make_pair(w, h)) << name << " differs from its group";
        }
    }
    EXPECT_GT(objects, 700);
}

// A bigger thing is drawn bigger: every range lies above the one before it in the table.
TEST(ObjectSizes, TheClassesGrowFromCoinToChair) {
    std::ifstream in(kSource / "assets/library/manifest.json");
    const json m = json::parse(in, nullptr, false);
    ASSERT_FALSE(m.is_discarded());
    const json& c = m["sizeClasses"];
    const char* order[] = {"coin", "key", "cup", "shoe", "teapot", "helmet", "chair"};
    for (size_t i = 0; i < std::size(order); ++i) {
        ASSERT_TRUE(c.contains(order[i])) << order[i];
        EXPECT_LT(c[order[i]][0].get<int>(), c[order[i]][1].get<int>()) << order[i];
        EXPECT_GE(c[order[i]][0].get<int>(), 40) << order[i] << " would be hard to find";
        EXPECT_LE(c[order[i]][1].get<int>(), 110) << order[i] << " would give itself away";
        if (i > 0) {
            EXPECT_GT(c[order[i]][0].get<int>(), c[order[i - 1]][0].get<int>()) << order[i];
            EXPECT_GT(c[order[i]][1].get<int>(), c[order[i - 1]][1].get<int>()) << order[i];
        }
    }
}

}  // namespace
