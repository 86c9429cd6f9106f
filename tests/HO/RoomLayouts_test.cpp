// Every layout document of the hidden-object rooms against the room's rules: the counts, one
// symbol and one label per item, spots apart and inside the seen band (but the listed edge
// cases), the relations between a room's layouts, the spyglass documents equal to the open ones
// but for their own gem spots, every symbol in the art library and every label translated.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "HO/LayoutDocs.h"
#include "HO/RoomLayouts.h"
#include "HO/RoomTables.h"

namespace {

namespace fs = std::filesystem;
constexpr int F = LayoutDocs::FRENZY;

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
    auto operator<=>(const Point&) const = default;
};

struct Asset {
    std::string type, name, label;
    Point at;
    bool operator==(const Asset&) const = default;
};

// One asset that stands where the rules of every room would not let it (x < 0 or y < 84).
struct Edge {
    int layout;
    std::string name;
    Point at;  // the coordinate that is off the edge; the other one is free (-1000)
};

struct Fixed {
    std::vector<int> layouts;
    std::string name;
    std::optional<int> x, y;
};

// The rules of one room. Layout 2 against layout 1: `shared` symbols, of which `moved`
// stand elsewhere (exactly these when `movedNames` lists them, and of them exactly `farNames` more
// than a point away, when it lists them); `keptShift` is how far a kept spot moves with a lowered
// room picture. A room without a frenzy layout has no `frenzySource`. Spyglass patches are gems
// that only the spyglass documents add.
struct Rules {
    int room;
    std::array<int, 3> items, gems;
    std::array<Point, 3> bg;
    int frenzySource = 0;  // 0: the room has no frenzy layout
    std::string copyLabel;
    int shared;
    std::optional<int> moved;
    std::set<std::string> movedNames;
    std::set<std::string> farNames;
    Point keptShift;
    std::optional<int> gemsKept;  // layout 2's gems on layout 1's spots
    std::vector<Fixed> fixed;
    std::vector<Edge> edges;
    std::map<std::string, std::string> pictureLabels;  // frenzy pictures labelled unlike their items
    std::map<int, std::vector<Asset>> spyGems;         // layout -> the gems the spyglass adds
    bool doubledGems = false;                          // layout 1 lists each gem spot twice
    std::array<std::vector<std::string>, 2> overlays;  // layouts 1 and 2: the pictures over the items
    std::set<std::string> pastThePanel;                // foreground pictures whose foot the item panel hides
    std::set<std::string> onAGemsSpot;                 // copies the rules stand on a gem's spot, wherever it is
};

constexpr int FREE = -1000;

// Each room names only the rules it has; the rest keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

const std::vector<std::string> kStamps = {"postage_stamp_14_5", "postage_stamp_14_4", "postage_stamp_14_3",
                                          "postage_stamp_14_2", "postage_stamp_14_1"};

const std::vector<Rules> kRooms = {
    {.room = 1,
     .items = {38, 36, 10},
     .gems = {3, 3, 0},
     .frenzySource = 2,
     .copyLabel = "book",
     .shared = 30,
     .moved = 9,
     .movedNames = {"bat_item_1", "humming_bird_item_1", "frog_item_1", "goose_item_1", "rat_item_1",
                    "snail_item_1", "squirrel_item_1", "slotted_spoon_item_1", "wooden_turtle_item_1"},
     .gemsKept = 3,
     .fixed = {{{1}, "sneakers_item_1", 880, 469},
               {{1}, "gloves_item_1", 864, 210},
               {{1, 2, F}, "top_hat_item_1", 70, 497}}},
    {.room = 2,
     .items = {36, 36, 10},
     .gems = {7, 7, 0},
     .frenzySource = 1,
     .copyLabel = "flashlight",
     .shared = 29,
     .moved = 11,
     .gemsKept = 1,
     .fixed = {{{1, 2, F}, "map_item_2", {}, 90}, {{1, F}, "glass_ball_item_2", 1, {}}},
     .pictureLabels = {{"bird_item_2", "bird"}},
     .spyGems = {{F, {{"gem", "gemsy_2", "", {795, 390}}, {"gem", "gemsy_9", "", {112, 377}}}}}},
    {.room = 3,
     .items = {37, 36, 0},
     .gems = {2, 2, 0},
     .shared = 29,
     .moved = 13,
     .movedNames = {"hammer_item_3", "axe_item_3", "dummbell_item_3", "padlock_item_3", "airplane_item_3",
                    "tuba_item_3", "balloon_item_3", "books_item_3", "noose_item_3", "number_19_item_3",
                    "pumpkin_item_3", "bat_item_3", "fish_item_3"},
     .gemsKept = 0,
     .fixed = {{{1, 2}, "bird_item_3", 371, 174}}},
    {.room = 4,
     .items = {38, 38, 0},
     .gems = {4, 4, 0},
     .shared = 29,
     .moved = 11,
     .movedNames = {"star_item_4", "cat_item_4", "spider_item_4", "scroll_item_4", "teddy_bear_item_4",
                    "gas_mask_item_4", "bell_item_4", "door_handle_item_4", "grenade_item_4", "camel_item_4",
                    "lamp_item_4"},
     .gemsKept = 0},
    {.room = 5,
     .items = {37, 37, 10},
     .gems = {5, 5, 0},
     .bg = {Point{0, 0}, Point{0, 5}, Point{0, 0}},
     .frenzySource = 1,
     .copyLabel = "match",
     .shared = 28,
     .moved = 18,
     .keptShift = {0, 5},
     .gemsKept = 1,
     .fixed = {},
     .edges = {{1, "artichoke_item_5", {-4, FREE}},
               {F, "artichoke_item_5", {-4, FREE}},
               {2, "candy_item_5", {-2, FREE}},
               {2, "dragonfly_item_5", {-1, FREE}},
               {1, "gemsy_7", {FREE, 76}}}},
    {.room = 6,
     .items = {37, 37, 10},
     .gems = {6, 3, 0},
     .frenzySource = 1,
     .copyLabel = "clock",
     .shared = 25,
     .doubledGems = true},
    {.room = 7,
     .items = {36, 36, 0},
     .gems = {5, 5, 0},
     .shared = 24,
     .moved = 3,
     .movedNames = {"bee_item_7", "moth_item_7", "toy_airplane_item_7"},
     .gemsKept = 0,
     .fixed = {{{1, 2}, "origami_camel_item_7", {}, 492}}},
    {.room = 8,
     .items = {36, 36, 0},
     .gems = {4, 4, 0},
     .shared = 24,
     .moved = 2,
     .movedNames = {"goldfinch_item_8", "lizard_item_8"},
     .gemsKept = 0},
    {.room = 9,
     .items = {36, 36, 0},
     .gems = {5, 5, 0},
     .shared = 27,
     .moved = 27,
     .farNames = {"arrow_item_9", "Clothespin_item_9", "Fortune_cookie_item_9", "mask_item_9",
                  "hand_pictogram_item_9", "bird_item_9", "number_4_item_9", "party_hat_item_9"},
     .gemsKept = 2,
     .edges = {{1, "fish_skeleton_item_9", {-1, FREE}}}},
    {.room = 10,
     .items = {36, 36, 0},
     .gems = {3, 3, 0},
     .shared = 29,
     .moved = 5,
     .movedNames = {"arrow_item_10", "medal_item_10", "clover_leaf_item_10", "beatle_item_10",
                    "candle_item_10"},
     .farNames = {"arrow_item_10", "medal_item_10", "clover_leaf_item_10", "beatle_item_10"},
     .gemsKept = 0,
     .edges = {{1, "springs_item_10", {-1, FREE}}, {2, "springs_item_10", {-1, FREE}}}},
    {.room = 11,
     .items = {36, 36, 10},
     .gems = {9, 9, 0},
     .bg = {Point{0, -1}, Point{0, 0}, Point{0, -1}},
     .frenzySource = 1,
     .copyLabel = "photo",
     .shared = 20,
     .moved = 4,
     .movedNames = {"flower_item_11", "padlock_item_11", "megaphone_item_11", "goblet_item_11"},
     .gemsKept = 9,
     .fixed = {{{1, F}, "seashell_item_11", 342, 314}},
     .spyGems = {{1, {{"gem", "gemsy_6", "", {}}}}},
     .onAGemsSpot = {"photo_item_11_jednaki_4"}},
    {.room = 12,
     .items = {36, 36, 10},
     .gems = {5, 5, 0},
     .frenzySource = 1,
     .copyLabel = "jewelry",
     .shared = 21,
     .moved = 0,
     .gemsKept = 0},
    {.room = 13,
     .items = {35, 35, 0},
     .gems = {4, 4, 0},
     .shared = 16,
     .moved = 3,
     .movedNames = {"bicycle_item_13", "tea_mug_item_13", "polar_bear_item_13"},
     .gemsKept = 1,
     .edges = {{1, "gemsy_15", {-3, FREE}}, {2, "gemsy_15", {-3, FREE}}}},
    {.room = 14,
     .items = {39, 38, 0},
     .gems = {4, 4, 0},
     .shared = 35,
     .moved = 35,
     .gemsKept = 2,
     .edges = {{2, "sunglasses_item_14", {-4, FREE}}, {2, "bandage_item_14", {-8, FREE}}},
     .overlays = {kStamps, kStamps}},
    {.room = 15,
     .items = {37, 41, 0},
     .gems = {5, 4, 0},
     .shared = 33,
     .moved = 25,
     .keptShift = {0, 1},
     .gemsKept = 1,
     .edges = {{1, "envelope_item_15", {-5, FREE}}},
     .overlays = {{{"tie_15_1", "tie_15_2", "tie_15_3", "tie_15_4", "tie_15_5", "deco_15_1"},
                   {"tie_2_1", "tie_2_2", "tie_2_3", "tie_2_4", "tie_2_5"}}}},
    {.room = 16,
     .items = {34, 0, 0},
     .gems = {4, 0, 0},
     .edges = {{1, "leaves_item_16", {-8, FREE}}},
     .overlays = {{{"deco_16_1"}, {}}},
     .pastThePanel = {"deco_16_1"}},
    {.room = 17, .items = {35, 0, 0}, .gems = {5, 0, 0}, .overlays = {{{"deco_17_1"}, {}}}},
};
#pragma GCC diagnostic pop

// The band a player sees at normal scale, between the top panel and the item panel; the top panel
// lies over the rows above kUnderTopPanel, so an item standing higher must hang far enough below.
constexpr int kRoomWidth = 1024, kTop = 84, kUnderTopPanel = 144, kBottom = 590;
constexpr double kMinBelowTopPanel = 1.0 / 3;
const char* const kLanguages[] = {"en-US", "fr-FR", "de-DE", "nl-NL", "es-ES", "pt-PT",
                                  "it-IT", "sv-SE", "pl-PL", "ru-RU", "tr-TR"};
const std::vector<std::string> kOrder[] = {
    {"type", "name", "pX", "pY", "sX", "sY", "alpha", "rot"},
    {"type", "name", "item_name", "active", "pX", "pY", "sX", "sY", "alpha", "rot"}};

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The document's assets; a broken attribute order or value fails the test.
std::vector<Asset> read(int room, int layout, bool spyglass) {
    const std::string where = "room " + std::to_string(room) + " layout " + std::to_string(layout) +
                              (spyglass ? " (spyglass)" : "");
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(LayoutDocs::get(room, layout, spyglass).c_str())) << where;
    std::vector<Asset> out;
    for (const auto& node : doc.child("data").children()) {
        EXPECT_STREQ(node.name(), "asset") << where;
        Asset a{node.attribute("type").value(),
                node.attribute("name").value(),
                node.attribute("item_name").value(),
                {node.attribute("pX").as_int(), node.attribute("pY").as_int()}};
        const bool labelled = node.attribute("item_name");
        std::vector<std::string> names;
        for (const auto& attr : node.attributes()) names.emplace_back(attr.name());
        EXPECT_EQ(names, kOrder[labelled]) << where << ": " << a.name;
        EXPECT_EQ(labelled, a.type == "it" || (layout == F && a.type == "bd" && !out.empty()))
            << where << ": " << a.name;
        for (const char* one : {"sX", "sY", "alpha"}) EXPECT_STREQ(node.attribute(one).value(), "1") << where;
        EXPECT_STREQ(node.attribute("rot").value(), "0") << where;
        if (labelled) {
            EXPECT_STREQ(node.attribute("active").value(), "0") << where;
        }
        out.push_back(std::move(a));
    }
    return out;
}

std::vector<Asset> ofType(const std::vector<Asset>& assets, const std::string& type) {
    std::vector<Asset> out;
    if (assets.empty()) return out;  // a layout the room does not have
    std::copy_if(assets.begin() + 1, assets.end(), std::back_inserter(out),
                 [&](const Asset& a) { return a.type == type; });
    return out;
}

std::optional<Asset> named(const std::vector<Asset>& assets, const std::string& name) {
    for (const auto& a : assets) {
        if (a.name == name) return a;
    }
    return std::nullopt;
}

struct Size {
    int w = 0, h = 0;
};

class RoomLayouts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(fs::path(GLOAMHALL_ASSETS_DIR) / "library/manifest.json");
        const auto manifest = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(manifest.is_discarded());
        for (const auto& s : manifest["symbols"]) {
            sizes_[s["name"]] = {s.value("width", 0), s.value("height", 0)};
            sources_[s["name"]] = s.value("source", "");
            if (s.value("art", "") == "room") places_[s["room"].get<int>()] = s.value("places", nlohmann::json::array());
        }
    }

    static std::map<std::string, Size> sizes_;
    static std::map<std::string, std::string> sources_;  // each picture's file in the library
    static std::map<int, nlohmann::json> places_;  // where each room's clutter rests, by room

    // Where a picture shows: a row-major mask of its pixels drawn at least half opaque, as read
    // from the generated library (empty when the file cannot be read).
    static const std::vector<bool>& drawn(const std::string& name) {
        static std::map<std::string, std::vector<bool>> masks;
        auto [at, added] = masks.try_emplace(name);
        if (!added) return at->second;
        const fs::path path = fs::path(GLOAMHALL_ASSETS_DIR) / "library" / sources_[name];
        SDL_Surface* read = IMG_Load(path.string().c_str());
        if (!read) return at->second;
        SDL_Surface* pic = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(read);
        if (!pic) return at->second;
        at->second.resize(static_cast<size_t>(pic->w) * pic->h);
        for (int y = 0; y < pic->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(pic->pixels) + static_cast<ptrdiff_t>(y) * pic->pitch;
            for (int x = 0; x < pic->w; ++x) at->second[static_cast<size_t>(y) * pic->w + x] = row[x * 4 + 3] >= 128;
        }
        SDL_FreeSurface(pic);
        return at->second;
    }

    // Each layout of a room, open and spyglass, by layout number; a layout without items is one
    // the room does not have.
    static std::map<int, std::array<std::vector<Asset>, 2>> documents(const Rules& r) {
        std::map<int, std::array<std::vector<Asset>, 2>> out;
        for (int layout : {1, 2, F}) {
            if (r.items[layout == F ? 2 : layout - 1] > 0)
                out[layout] = {read(r.room, layout, false), read(r.room, layout, true)};
        }
        return out;
    }
};

std::map<std::string, Size> RoomLayouts::sizes_;
std::map<std::string, std::string> RoomLayouts::sources_;
std::map<int, nlohmann::json> RoomLayouts::places_;

TEST_F(RoomLayouts, EveryRoomWithRulesHasATableAndTheOtherWay) {
    std::vector<int> ruled;
    for (const auto& r : kRooms) ruled.push_back(r.room);
    EXPECT_EQ(RoomTables::rooms(), ruled);
}

TEST_F(RoomLayouts, CountsBackgroundsAndOneSymbolAndLabelPerItem) {
    for (const auto& r : kRooms) {
        EXPECT_EQ(LayoutDocs::has(r.room, F), r.frenzySource != 0) << "room " << r.room;
        for (const auto& [layout, docs] : documents(r)) {
            const auto& doc = docs[0];
            const std::string where = "room " + std::to_string(r.room) + " layout " + std::to_string(layout);
            ASSERT_FALSE(doc.empty()) << where;
            const int i = layout == F ? 2 : layout - 1;
            EXPECT_EQ(doc[0], (Asset{"bd", "deco_" + std::to_string(r.room) + "_0", "", r.bg[i]})) << where;
            const auto items = ofType(doc, "it");
            EXPECT_EQ(static_cast<int>(items.size()), r.items[i]) << where;
            EXPECT_EQ(static_cast<int>(ofType(doc, "gem").size()), r.gems[i]) << where;
            // Items, then pictures, then gems.
            std::string kinds;
            for (size_t k = 1; k < doc.size(); ++k) {
                if (kinds.empty() || kinds.back() != doc[k].type[0]) kinds += doc[k].type[0];
            }
            EXPECT_TRUE(kinds == "ig" || kinds == "ib" || kinds == "ibg" || kinds == "i")
                << where << ": " << kinds;
            std::set<std::string> symbols, labels;
            for (const auto& a : ofType(doc, "it")) {
                EXPECT_TRUE(symbols.insert(a.name).second) << where << ": " << a.name << " twice";
                labels.insert(lower(a.label));
            }
            for (const auto& a : ofType(doc, "bd"))
                EXPECT_FALSE(symbols.count(a.name)) << where << ": " << a.name;
            if (layout == F) {
                EXPECT_EQ(labels, std::set<std::string>{r.copyLabel}) << where;
                EXPECT_EQ(ofType(doc, "bd").size(), 36u) << where;
            } else {
                EXPECT_EQ(labels.size(), items.size()) << where << ": a label twice";
                // A normal layout asks for the copies' word only where a copy is one of its items.
                const bool copyIsItem = std::any_of(items.begin(), items.end(), [](const Asset& a) {
                    return a.name.find("_jednaki_") != std::string::npos;
                });
                EXPECT_EQ(labels.count(r.copyLabel) == 1, copyIsItem) << where;
            }
        }
    }
}

TEST_F(RoomLayouts, SpotsApartInsideTheSeenBandAndBelowTheTopPanel) {
    for (const auto& r : kRooms) {
        for (const auto& [layout, docs] : documents(r)) {
            for (const auto& doc : docs) {
                const std::string where =
                    "room " + std::to_string(r.room) + " layout " + std::to_string(layout);
                std::map<Point, std::vector<std::string>> spots;
                for (size_t k = 1; k < doc.size(); ++k) {
                    const Asset& a = doc[k];
                    spots[a.at].push_back(a.name);
                    const Size s = sizes_[a.name];
                    auto edge = std::find_if(r.edges.begin(), r.edges.end(), [&](const Edge& e) {
                        return e.layout == layout && e.name == a.name;
                    });
                    const bool listed = edge != r.edges.end();
                    EXPECT_EQ(a.at.x < 0 || a.at.y < kTop, listed)
                        << where << ": " << a.name << " at " << a.at.x << "," << a.at.y;
                    if (listed) {
                        if (edge->at.x != FREE) {
                            EXPECT_EQ(a.at.x, edge->at.x) << where << ": " << a.name;
                        }
                        if (edge->at.y != FREE) {
                            EXPECT_EQ(a.at.y, edge->at.y) << where << ": " << a.name;
                        }
                    }
                    EXPECT_LE(a.at.x + s.w, kRoomWidth) << where << ": " << a.name;
                    if (!r.pastThePanel.count(a.name)) {
                        EXPECT_LE(a.at.y + s.h, kBottom) << where << ": " << a.name;
                    }
                }
                for (const auto& [at, names] : spots) {
                    const bool doubledGem = r.doubledGems && layout == 1 && names.size() == 2 &&
                                            names[0] == names[1] && names[0].starts_with("gemsy_");
                    EXPECT_TRUE(names.size() == 1 || doubledGem)
                        << where << ": " << names[0] << " and " << names[1] << " share " << at.x << ","
                        << at.y;
                }
                // An item shows at least a third of its picture below the top panel (what the
                // pictures over it hide is measured on the pictures themselves, below).
                for (size_t k = 1; k < doc.size(); ++k) {
                    if (doc[k].type != "it") continue;
                    const Size s = sizes_[doc[k].name];
                    const int top = std::max(doc[k].at.y, kUnderTopPanel), shown = doc[k].at.y + s.h - top;
                    EXPECT_GE(shown, kMinBelowTopPanel * s.h) << where << ": " << doc[k].name << " is under the top panel";
                }
            }
        }
        if (r.doubledGems) {
            const auto gems = ofType(read(r.room, 1, false), "gem");
            ASSERT_EQ(gems.size() % 2, 0u);
            for (size_t k = 0; k < gems.size() / 2; ++k)
                EXPECT_EQ(gems[k], gems[k + gems.size() / 2]) << r.room;
        }
    }
}

// Nothing stands in the air before a window's sky or sea: an item whose middle is on a window
// hangs from a rail there or stands on a line (a sill, a shelf) of the room.
TEST_F(RoomLayouts, NothingFloatsBeforeAWindow) {
    int skies = 0;
    for (const auto& r : kRooms) {
        const auto& places = places_[r.room];
        for (const auto& [layout, docs] : documents(r)) {
            const Point bg = r.bg[layout == F ? 2 : layout - 1];
            for (const Asset& a : ofType(docs[0], "it")) {
                const Size s = sizes_[a.name];
                const double cx = a.at.x + s.w / 2.0, cy = a.at.y + s.h / 2.0;
                bool onSky = false, rests = false;
                for (const auto& p : places) {
                    const std::string kind = p[0];
                    if (kind == "sky") {
                        onSky |= p[1].get<int>() + bg.x <= cx && cx <= p[3].get<int>() + bg.x &&
                                 p[2].get<int>() + bg.y <= cy && cy <= p[4].get<int>() + bg.y;
                    } else if (kind == "stand" || kind == "hang") {
                        const int edge = kind == "stand" ? a.at.y + s.h : a.at.y;
                        rests |= std::abs(edge - (p[3].get<int>() + bg.y)) <= 3 && p[1].get<int>() + bg.x <= cx &&
                                 cx <= p[2].get<int>() + bg.x;
                    }
                }
                skies += onSky;
                EXPECT_TRUE(!onSky || rests || r.onAGemsSpot.count(a.name)) << "room " << r.room << " layout " << layout << ": " << a.name << " at "
                                             << a.at.x << "," << a.at.y << " floats before a window";
            }
        }
    }
    EXPECT_GT(skies, 0) << "no item stands before a window at all: are the windows recorded?";
}

// Each object shows most of itself, measured on the pictures as drawn: the objects drawn over it
// hide at most kMaxHiddenByObjects of what it draws below the top panel, and those together with
// the room's foreground pictures and the gems at most kMaxHidden.
TEST_F(RoomLayouts, NoObjectIsMostlyHiddenByWhatIsDrawnOverIt) {
    constexpr double kMaxHiddenByObjects = 0.25, kMaxHidden = 1.0 / 3;
    for (const auto& r : kRooms) {
        for (const auto& [layout, docs] : documents(r)) {
            const auto& doc = docs[1];  // the spyglass documents hold every gem spot
            const std::string where = "room " + std::to_string(r.room) + " layout " + std::to_string(layout);
            for (size_t k = 1; k < doc.size(); ++k) {
                if (doc[k].type != "it") continue;
                const Asset& a = doc[k];
                const Size s = sizes_[a.name];
                const auto& mine = drawn(a.name);
                ASSERT_EQ(mine.size(), static_cast<size_t>(s.w) * s.h) << where << ": no picture of " << a.name;
                std::vector<char> hidden(mine.size(), 0);  // 1: by an object, 2: by anything else
                for (size_t o = k + 1; o < doc.size(); ++o) {
                    const Asset& b = doc[o];
                    const Size t = sizes_[b.name];
                    const int x0 = std::max(a.at.x, b.at.x), x1 = std::min(a.at.x + s.w, b.at.x + t.w);
                    const int y0 = std::max(a.at.y, b.at.y), y1 = std::min(a.at.y + s.h, b.at.y + t.h);
                    if (x0 >= x1 || y0 >= y1) continue;
                    const auto& over = drawn(b.name);
                    ASSERT_EQ(over.size(), static_cast<size_t>(t.w) * t.h) << where << ": no picture of " << b.name;
                    const char by = b.type == "it" ? 1 : 2;
                    for (int y = y0; y < y1; ++y) {
                        for (int x = x0; x < x1; ++x) {
                            const size_t i = static_cast<size_t>(y - a.at.y) * s.w + (x - a.at.x);
                            if (over[static_cast<size_t>(y - b.at.y) * t.w + (x - b.at.x)] && (!hidden[i] || by == 1))
                                hidden[i] = by;
                        }
                    }
                }
                long shown = 0, byObjects = 0, byAll = 0;
                for (int y = std::max(0, kUnderTopPanel - a.at.y); y < s.h; ++y) {
                    for (int x = 0; x < s.w; ++x) {
                        const size_t i = static_cast<size_t>(y) * s.w + x;
                        if (!mine[i]) continue;
                        ++shown;
                        byObjects += hidden[i] == 1;
                        byAll += hidden[i] != 0;
                    }
                }
                EXPECT_LE(byObjects, kMaxHiddenByObjects * shown) << where << ": " << a.name << " is hidden by objects";
                EXPECT_LE(byAll, kMaxHidden * shown) << where << ": " << a.name << " is hidden";
            }
        }
    }
}

TEST_F(RoomLayouts, LayoutsKeepTheirRelations) {
    for (const auto& r : kRooms) {
        const std::string room = "room " + std::to_string(r.room);
        const auto one = read(r.room, 1, false);
        const auto two = r.items[1] > 0 ? read(r.room, 2, false) : std::vector<Asset>{};
        const auto frenzy = r.items[2] > 0 ? read(r.room, F, false) : std::vector<Asset>{};
        const auto one2 = read(r.room, 1, true);
        // Layout 2 against layout 1.
        int shared = 0, moved = 0;
        std::set<std::string> movedNames, farNames;
        for (const auto& a : ofType(two, "it")) {
            const auto before = named(ofType(one, "it"), a.name);
            if (!before) continue;
            ++shared;
            if (a.at != Point{before->at.x + r.keptShift.x, before->at.y + r.keptShift.y})
                ++moved, movedNames.insert(a.name);
            if (std::abs(a.at.x - before->at.x) > 1 || std::abs(a.at.y - before->at.y) > 1)
                farNames.insert(a.name);
            EXPECT_EQ(a.label, before->label) << room << ": " << a.name;
        }
        EXPECT_EQ(shared, r.shared) << room;
        if (r.moved) {
            EXPECT_EQ(moved, *r.moved) << room;
        }
        if (!r.movedNames.empty()) {
            EXPECT_EQ(movedNames, r.movedNames) << room;
        }
        if (!r.farNames.empty()) {
            EXPECT_EQ(farNames, r.farNames) << room;
        }
        if (r.gemsKept) {
            int kept = 0;
            const auto g1 = ofType(one, "gem"), g2 = ofType(two, "gem");
            for (const auto& g : g2) kept += named(g1, g.name).value().at == g.at;
            EXPECT_EQ(kept, *r.gemsKept) << room;
        }
        // The frenzy pictures are the source layout's items, less the copies, in order and in place.
        if (!frenzy.empty()) {
            const auto& source = r.frenzySource == 1 ? one : two;
            std::vector<Asset> expected;
            for (auto a : ofType(source, "it")) {
                if (named(ofType(frenzy, "it"), a.name)) continue;
                a.type = "bd";
                if (r.pictureLabels.count(a.name)) a.label = r.pictureLabels.at(a.name);
                expected.push_back(a);
            }
            EXPECT_EQ(ofType(frenzy, "bd"), expected) << room;
            // A copy that is also an item of a normal layout stands on its spot there.
            for (const auto& copy : ofType(frenzy, "it")) {
                if (const auto item = named(ofType(one, "it"), copy.name)) {
                    EXPECT_EQ(item->at, copy.at) << room << ": " << copy.name;
                }
                if (const auto item = named(ofType(two, "it"), copy.name)) {
                    EXPECT_EQ(item->at, (Point{copy.at.x + r.keptShift.x, copy.at.y + r.keptShift.y}))
                        << room << ": " << copy.name;
                }
            }
        }
        for (const auto& f : r.fixed) {
            for (int layout : f.layouts) {
                const auto& doc = layout == 1 ? one : layout == 2 ? two : frenzy;
                const auto a = named(doc, f.name);
                ASSERT_TRUE(a) << room << " layout " << layout << ": no " << f.name;
                if (f.x) {
                    EXPECT_EQ(a->at.x, *f.x) << room << " layout " << layout << ": " << f.name;
                }
                if (f.y) {
                    EXPECT_EQ(a->at.y, *f.y) << room << " layout " << layout << ": " << f.name;
                }
            }
        }
        if (r.room == 2) {
            // The map is the highest asset of every layout, the glass ball the leftmost of layout 1.
            for (const auto* doc : {&one, &two, &frenzy}) {
                for (size_t k = 1; k < doc->size(); ++k) {
                    if ((*doc)[k].name != "map_item_2") {
                        EXPECT_GT((*doc)[k].at.y, 90) << (*doc)[k].name;
                    }
                    if ((*doc)[k].name != "glass_ball_item_2" && doc != &two) {
                        EXPECT_GT((*doc)[k].at.x, 1) << (*doc)[k].name;
                    }
                }
            }
        }
        // The pictures over the items, in their order.
        for (int layout : {1, 2}) {
            std::vector<std::string> names;
            for (const auto& a : ofType(layout == 1 ? one : two, "bd")) names.push_back(a.name);
            EXPECT_EQ(names, r.overlays[layout - 1]) << room << " layout " << layout;
        }
        if (r.room == 14) {
            // The stamps of layout 2 stay within eight points of their places, but the third.
            for (const auto& s : ofType(two, "bd")) {
                const Point before = named(one, s.name).value().at;
                const bool near = std::abs(s.at.x - before.x) <= 8 && std::abs(s.at.y - before.y) <= 8;
                EXPECT_EQ(near, s.name != "postage_stamp_14_3") << s.name;
            }
        }
        if (r.room == 15) {
            // Ties 1 and 2 of layout 2 hang one point below those of layout 1; ties 3 to 5 stand off
            // every picture of layout 1.
            std::set<Point> firstPictures;
            for (const auto& a : ofType(one, "bd")) firstPictures.insert(a.at);
            for (int i = 1; i <= 5; ++i) {
                const std::string n = std::to_string(i);
                const Point now = named(two, "tie_2_" + n).value().at;
                const Point before = named(one, "tie_15_" + n).value().at;
                if (i <= 2) {
                    EXPECT_EQ(now, (Point{before.x, before.y + 1})) << n;
                } else {
                    EXPECT_FALSE(firstPictures.count(now)) << n;
                }
            }
        }
        if (r.room == 11) {
            EXPECT_EQ(named(two, "antique_camera_11").value().at,
                      named(one, "antique_camera_item_11").value().at);
            EXPECT_EQ(named(two, "antique_camera_11").value().label, "antique camera");
            // Copy i stands on the spyglass layout 1's gemsy_i; copy 4 36 points lower, where the
            // hammer's picture over it leaves it a tap.
            for (int i = 1; i <= 10; ++i) {
                Point spot = named(one2, "gemsy_" + std::to_string(i)).value().at;
                if (i == 4) spot.y += 36;
                EXPECT_EQ(named(frenzy, "photo_item_11_jednaki_" + std::to_string(i)).value().at, spot) << i;
            }
        }
    }
}

TEST_F(RoomLayouts, SpyglassDocumentsAreTheOpenOnesButForTheirOwnGems) {
    for (const auto& r : kRooms) {
        for (const auto& [layout, docs] : documents(r)) {
            const std::string where = "room " + std::to_string(r.room) + " layout " + std::to_string(layout);
            std::vector<Asset> extra;
            auto open = docs[0].begin();
            for (const auto& a : docs[1]) {
                if (open != docs[0].end() && *open == a)
                    ++open;
                else
                    extra.push_back(a);
            }
            EXPECT_EQ(open, docs[0].end()) << where;
            const auto want = r.spyGems.count(layout) ? r.spyGems.at(layout) : std::vector<Asset>{};
            ASSERT_EQ(extra.size(), want.size()) << where;
            for (size_t k = 0; k < extra.size(); ++k) {
                EXPECT_EQ(extra[k].name, want[k].name) << where;
                if (want[k].at != Point{}) {
                    EXPECT_EQ(extra[k].at, want[k].at) << where;
                }
            }
        }
    }
    // The one gem that the spyglass adds to room 11's layout 1 stands between gemsy_5 and gemsy_7.
    std::vector<std::string> gems;
    for (const auto& g : ofType(read(11, 1, true), "gem")) gems.push_back(g.name);
    EXPECT_EQ(gems, (std::vector<std::string>{"gemsy_1", "gemsy_2", "gemsy_3", "gemsy_4", "gemsy_5",
                                              "gemsy_6", "gemsy_7", "gemsy_8", "gemsy_9", "gemsy_10"}));
}

TEST_F(RoomLayouts, EverySymbolIsInTheLibraryAndEveryLabelTranslated) {
    pugi::xml_document texts;
    ASSERT_TRUE(texts.load_file((fs::path(GLOAMHALL_ASSETS_DIR) / "localisation/Items.xml").c_str()));
    std::map<std::string, pugi::xml_node> byId;
    for (const auto& item : texts.child("LocalisedText").children("textItem"))
        byId[lower(item.attribute("identifier").value())] = item;
    for (const auto& r : kRooms) {
        for (const auto& [layout, docs] : documents(r)) {
            for (const auto& a : docs[1]) {
                EXPECT_TRUE(sizes_.count(a.name))
                    << "room " << r.room << ": " << a.name << " is not in the library";
                if (a.type != "it") continue;
                auto found = byId.find(lower(a.label));
                ASSERT_NE(found, byId.end()) << "room " << r.room << ": no text for \"" << a.label << "\"";
                for (const char* language : kLanguages) {
                    EXPECT_FALSE(std::string(found->second.child(language).text().get()).empty())
                        << a.label << " has no " << language;
                }
            }
        }
    }
}

// What the mode choice reads ahead for a room: everything any of its layouts, open or torch-lit,
// places, once.
TEST_F(RoomLayouts, APlaysPicturesToReadAheadAreAllItsLayoutsPlace) {
    const ::RoomLayouts layouts;
    EXPECT_TRUE(layouts.pictures(99).empty());
    for (const auto& r : kRooms) {
        const auto pictures = layouts.pictures(r.room);
        const std::set<std::string> listed(pictures.begin(), pictures.end());
        EXPECT_EQ(listed.size(), pictures.size()) << "room " << r.room;
        // A panel picture is named for every item; the library leaves out those no panel shows.
        for (const auto& name : pictures)
            EXPECT_TRUE(sizes_.count(name) || name.ends_with("_hud")) << "room " << r.room << ": " << name;
        for (const auto& [layout, docs] : documents(r))
            for (const auto& doc : docs)
                for (const auto& a : doc) EXPECT_TRUE(listed.count(a.name)) << "room " << r.room << ": " << a.name;
    }
}

}  // namespace
