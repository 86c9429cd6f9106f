// The rooms' clutter: the generator records which object pictures it drew into each room; none
// of them may be an object the room asks for, or share its label, or a room would show its
// answers twice (or show a look-alike that the player would rightly tap).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kLibrary = fs::path(GLOAMHALL_ASSETS_DIR) / "library";

json read(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(RoomClutter, NoRoomsClutterShowsItsOwnObjects) {
    const json manifest = read(kLibrary / "manifest.json");
    const json clutter = read(kLibrary / "rooms/clutter.json");
    ASSERT_FALSE(manifest.is_discarded());
    ASSERT_FALSE(clutter.is_discarded()) << "no clutter record in " << kLibrary;
    std::map<std::string, std::string> labelOf;
    for (const auto& s : manifest["symbols"]) {
        if (s.value("art", "") == "item") labelOf[s["name"]] = lower(s.value("label", ""));
    }
    int rooms = 0;
    for (const auto& s : manifest["symbols"]) {
        if (s.value("art", "") != "room") continue;
        const std::string room = s["name"], own = "_item_" + std::to_string(s["room"].get<int>());
        ++rooms;
        ASSERT_TRUE(clutter.contains(room)) << room;
        std::set<std::string> objects, labels;
        for (const auto& o : s.value("objects", json::array())) objects.insert(o.get<std::string>());
        for (const auto& [name, label] : labelOf) {
            if (name.ends_with(own)) objects.insert(name);
        }
        for (const auto& o : objects) labels.insert(labelOf[o]);
        EXPECT_GT(clutter[room].size(), 40u) << room << " is nearly bare";
        for (const auto& c : clutter[room]) {
            const std::string name = c.get<std::string>();
            ASSERT_TRUE(labelOf.count(name)) << room << ": " << name << " is no object picture";
            EXPECT_FALSE(objects.count(name)) << room << " uses its own object " << name << " as clutter";
            EXPECT_FALSE(labels.count(labelOf[name])) << room << " shows a \"" << labelOf[name] << "\" as clutter";
        }
    }
    EXPECT_EQ(rooms, 17);
}

// Loud things (arms and armour, a snowman, a clown) are clutter only in the rooms whose place they
// belong to, never a helmet on the kitchen table or a snowman on the island.
TEST(RoomClutter, LoudThingsOnlyWhereTheyBelong) {
    const std::map<std::string, std::set<std::string>> kAllowed = {
        {"battle helmet", {"deco_10_0", "deco_17_0"}}, {"plate armour", {"deco_10_0", "deco_17_0"}},
        {"antique cannon", {"deco_10_0", "deco_17_0"}}, {"dagger", {"deco_10_0", "deco_17_0"}},
        {"firefighting helmet", {}}, {"gun", {}}, {"grenade", {}}, {"gargoyle", {"deco_10_0"}},
        {"snowman", {"deco_4_0"}},   {"santa claus", {}}, {"clown", {"deco_12_0"}}, {"robot", {"deco_12_0"}}};
    const json manifest = read(kLibrary / "manifest.json");
    const json clutter = read(kLibrary / "rooms/clutter.json");
    ASSERT_FALSE(manifest.is_discarded());
    ASSERT_FALSE(clutter.is_discarded());
    std::map<std::string, std::string> labelOf;
    for (const auto& s : manifest["symbols"]) {
        if (s.value("art", "") == "item") labelOf[s["name"]] = lower(s.value("label", ""));
    }
    for (const auto& [room, things] : clutter.items()) {
        for (const auto& c : things) {
            const auto allowed = kAllowed.find(labelOf[c.get<std::string>()]);
            if (allowed == kAllowed.end()) continue;
            EXPECT_TRUE(allowed->second.count(room)) << room << " shows a " << allowed->first << " as clutter";
        }
    }
}

// The clutter is sized as the objects are: each thing within its size class, so that a found
// object's size never tells it from the things around it.
TEST(RoomClutter, EveryClutterThingIsDrawnWithinItsSizeClass) {
    const json manifest = read(kLibrary / "manifest.json");
    const json drawn = read(kLibrary / "rooms/clutter_sizes.json");
    ASSERT_FALSE(manifest.is_discarded());
    ASSERT_FALSE(drawn.is_discarded()) << "no clutter sizes in " << kLibrary;
    std::map<std::string, std::string> classOf;
    for (const auto& s : manifest["symbols"]) {
        if (s.value("art", "") == "item") classOf[s["name"]] = s.value("size", "");
    }
    int rooms = 0;
    for (const auto& [room, sizes] : drawn.items()) {
        ++rooms;
        EXPECT_GT(sizes.size(), 20u) << room;
        for (const auto& [name, range] : sizes.items()) {
            ASSERT_TRUE(classOf.count(name)) << room << ": " << name;
            const json& bounds = manifest["sizeClasses"][classOf[name]];
            EXPECT_GE(range[0].get<double>(), bounds[0].get<double>() - 0.5) << room << ": " << name << " drawn too small";
            EXPECT_LE(range[1].get<double>(), bounds[1].get<double>() + 0.5) << room << ": " << name << " drawn too big";
        }
    }
    EXPECT_EQ(rooms, 17);
}

// A room's list of objects names objects, and covers the objects numbered for the room.
TEST(RoomClutter, EveryRoomListsItsObjects) {
    const json manifest = read(kLibrary / "manifest.json");
    ASSERT_FALSE(manifest.is_discarded());
    std::set<std::string> items;
    for (const auto& s : manifest["symbols"]) {
        if (s.value("art", "") == "item") items.insert(s["name"]);
    }
    for (const auto& s : manifest["symbols"]) {
        if (s.value("art", "") != "room") continue;
        const auto& objects = s.value("objects", json::array());
        EXPECT_GE(objects.size(), 30u) << s["name"];
        for (const auto& o : objects) EXPECT_TRUE(items.count(o.get<std::string>())) << s["name"] << ": " << o;
    }
}

// The placement of a room's objects rests them where the room's clutter rests: the manifest holds
// those places as the generator drew the room (tools/artlib/store_room_places.py copies them).
TEST(RoomClutter, TheManifestKnowsWhereEveryRoomsClutterRests) {
    const json manifest = read(kLibrary / "manifest.json");
    const json drawn = read(kLibrary / "rooms/places.json");
    ASSERT_FALSE(manifest.is_discarded());
    ASSERT_FALSE(drawn.is_discarded());
    int rooms = 0;
    for (const auto& s : manifest["symbols"]) {
        if (s.value("art", "") != "room") continue;
        ++rooms;
        const std::string room = s["name"];
        EXPECT_EQ(s.value("places", json()), drawn.value(room, json()))
            << room << ": run tools/artlib/store_room_places.py";
        EXPECT_GE(s.value("places", json::array()).size(), 10u) << room;
    }
    EXPECT_EQ(rooms, 17);
}

}  // namespace
