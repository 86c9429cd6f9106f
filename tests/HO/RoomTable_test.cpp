// Reading a room table: every kind of line and spot, and the mistakes that must stop a table
// rather than build a layout from a guess.
#include "HO/RoomTable.h"

#include <gtest/gtest.h>

#include <string>

#include "HO/LayoutDocs.h"

namespace {

// Small tables written as text go through RoomTable::parse, and the fields or error message that
// come back are checked. Parsing only records what each row says; a spot that leans on another
// object is worked out later, when LayoutDocs::ofTable turns the table into a layout document. The
// last test therefore runs both steps, while the first two stop at the parsed table or its
// refusal.
TEST(RoomTable, ReadsLayoutsLinesSpotsLabelsAndSpyglassMarks) {
    const auto table = RoomTable::parse(
        "# a room\n"
        "room 5\n"
        "layout 1 bg 0 -1\n"
        "it artichoke_item_5 -4 446   # off the left edge\n"
        "it bird_item_2 \"fire crest\" 12 ?\n"
        "gem gemsy_6 300 410 spy\n"
        "frenzy 1 bg 0 0\n"
        "it match_item_5_jednaki_1 =bird_item_2@0,-5\n"
        "label bird_item_2 \"bird\"\n");
    // Ends the test on a refused table, since the lines below dereference it.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->room, 5);
    ASSERT_EQ(table->layouts.size(), 2u);
    const auto& one = table->layouts[0];
    EXPECT_FALSE(one.frenzy);
    EXPECT_EQ(one.bgY, -1);
    ASSERT_EQ(one.lines.size(), 3u);
    EXPECT_EQ(one.lines[0].spot.x, -4);
    // A negative coordinate still counts as placed; the flag, not the sign, tells a real spot from
    // `?`.
    EXPECT_TRUE(one.lines[0].spot.placed);
    EXPECT_EQ(one.lines[1].label, "fire crest");
    EXPECT_FALSE(one.lines[1].spot.placed);
    EXPECT_TRUE(one.lines[2].spyglassOnly);
    const auto& frenzy = table->layouts[1];
    EXPECT_TRUE(frenzy.frenzy);
    // Both layouts are number 1, so the frenzy flag is what tells them apart.
    EXPECT_EQ(frenzy.number, 1);
    // With `refers` set, x and y hold the offset from the named symbol: `=bird_item_2@0,-5` gives
    // y = -5, not a stage position.
    const auto& spot = frenzy.lines[0].spot;
    EXPECT_TRUE(spot.refers);
    EXPECT_EQ(spot.symbol, "bird_item_2");
    EXPECT_EQ(spot.y, -5);
    EXPECT_EQ(frenzy.lines[1].type, "label");
    EXPECT_EQ(frenzy.lines[1].label, "bird");
}

TEST(RoomTable, AMistakeStopsTheTableAndNamesItsLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"room 1\nit cat_item_1 1 2\n", "line 2: an asset before its layout"},
        {"room 1\nlayout 1 bg 0\n", "line 2: layout wants: layout N bg X Y"},
        {"room 1\nlayout 1 bg 0 0\nit cat_item_1 1\n", "line 3: a spot is \"X Y\" or \"=[SYMBOL][@DX,DY]\""},
        {"room 1\nlayout 1 bg 0 0\nit cat_item_1 1 x\n",
         "line 3: a spot is \"X Y\" or \"=[SYMBOL][@DX,DY]\""},
        {"room 1\nlayout 1 bg 0 0\nit cat_item_1 =@1\n",
         "line 3: a spot is \"X Y\" or \"=[SYMBOL][@DX,DY]\""},
        {"room 1\nlayout 1 bg 0 0\nit cat_item_1 1 2 spy extra\n", "line 3: unknown words after the spot"},
        {"room 1\nlayout 1 bg 0 0\nit cat_item_1 \"cat 1 2\n", "line 3: a label without its closing quote"},
        {"room 1\nlayout 1 bg 0 0\nitem cat_item_1 1 2\n", "line 3: unknown line \"item\""},
        {"layout 1 bg 0 0\n", "line 1: no room number"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(RoomTable::parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A spot that stands on another, moved past what a position holds, is no spot: the layout is
// refused as one with a spot missing.
TEST(RoomTable, ASpotMovedPastAPositionsRangeIsNoSpot) {
    const auto table = RoomTable::parse(
        "room 1\n"
        "layout 1 bg 0 0\n"
        "it cat_item_1 2147483647 5\n"
        "it dog_item_1 =cat_item_1@1,0\n");
    // Parsing succeeds because each number fits by itself; only the sum 2147483647 + 1 leaves the
    // 32-bit range.
    ASSERT_TRUE(table);
    EXPECT_EQ(LayoutDocs::ofTable(*table, 1, 1, false), "");
    const auto near = RoomTable::parse(
        "room 1\n"
        "layout 1 bg 0 0\n"
        "it cat_item_1 2147483646 5\n"
        "it dog_item_1 =cat_item_1@1,0\n");
    ASSERT_TRUE(near);
    // One lower, 2147483646 + 1 lands exactly on the largest value and is kept. The search text
    // fixes the attributes' order and spacing too.
    EXPECT_NE(LayoutDocs::ofTable(*near, 1, 1, false)
                  .find(R"(name="dog_item_1" item_name="dog" active="0" pX="2147483647")"),
              std::string::npos);
}

}  // namespace
