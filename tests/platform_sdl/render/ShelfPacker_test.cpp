/*
 * Fills pages through ShelfPacker's allocate and release and checks where the places land. The
 * first test takes places until the page refuses, swaps half of them, then gives all back. The
 * other two pin exact behaviour: a refusal on a full page, the reuse of a freed hole, and which
 * shelf a picture joins by its height. The packer holds state between calls, so the order of calls
 * in a test decides its coordinates.
 */
#include "platform/render/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

::testing::AssertionResult disjointOnPage(const std::vector<IntRect>& rects, const ShelfPacker& packer) {
    const IntRect page{0, 0, packer.width(), packer.height()};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // A rect cut to the page equals itself only if no part of it hangs over an edge.
        if (!(rects[i].intersection(page) == rects[i]))
            return ::testing::AssertionFailure() << "place " << i << " leaves the page";
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (!rects[i].intersection(rects[j]).empty())
                return ::testing::AssertionFailure() << "places " << i << " and " << j << " overlap";
        }
    }
    return ::testing::AssertionSuccess();
}

// Sizes as object pictures come: varied in both directions.
IntRect sizeOf(int i) {
    // Both sides run from 20 to 109: i = 1 gives 57 x 73, i = 2 gives 94 x 36.
    return {0, 0, 20 + (i * 37) % 90, 20 + (i * 53) % 90};
}

TEST(ShelfPacker, PlacesStayOnThePageNeverOverlapAndComeBack) {
    ShelfPacker packer(512, 512);
    std::vector<IntRect> placed;
    // No bound on i: the loop ends only when allocate refuses, so a packer that never did would
    // hang here.
    for (int i = 0;; ++i) {
        const IntRect size = sizeOf(i);
        const auto r = packer.allocate(size.w, size.h);
        if (!r) break;
        ASSERT_EQ(r->w, size.w);
        ASSERT_EQ(r->h, size.h);
        placed.push_back(*r);
    }
    EXPECT_GT(placed.size(), 20u);
    EXPECT_TRUE(disjointOnPage(placed, packer));

    // Every other place given back and taken again by a picture of its size.
    for (std::size_t i = 1; i < placed.size(); i += 2) {
        packer.release(placed[i]);
        const auto r = packer.allocate(placed[i].w, placed[i].h);
        ASSERT_TRUE(r) << i;
        // The new place may differ from the old one, so it is stored for the overlap check and the
        // final release.
        placed[i] = *r;
    }
    EXPECT_TRUE(disjointOnPage(placed, packer));
    EXPECT_EQ(packer.count(), static_cast<int>(placed.size()));

    for (const IntRect& r : placed) packer.release(r);
    EXPECT_TRUE(packer.empty());
    // The emptied shelves gave their height back: the whole page is free.
    EXPECT_TRUE(packer.allocate(512, 512));
}

TEST(ShelfPacker, AFullPageSaysSoAndFreedRoomIsUsedAgain) {
    ShelfPacker packer(256, 256);
    std::vector<IntRect> placed;
    // Four rows of four 64 px squares fill 256 x 256 exactly.
    for (int i = 0; i < 16; ++i) {
        const auto r = packer.allocate(64, 64);
        ASSERT_TRUE(r) << i;
        placed.push_back(*r);
    }
    EXPECT_FALSE(packer.allocate(64, 64));
    EXPECT_FALSE(packer.allocate(1, 1));

    packer.release(placed[5]);
    const auto shorter = packer.allocate(60, 60);  // near enough the shelf's height
    ASSERT_TRUE(shorter);
    EXPECT_EQ(shorter->x, placed[5].x);
    EXPECT_EQ(shorter->y, placed[5].y);
    // The 60 x 60 picture leaves a strip 4 wide in the 64 x 64 hole, and that strip is not handed
    // out.
    EXPECT_FALSE(packer.allocate(4, 4));

    // Sizes no page takes.
    ShelfPacker other(256, 256);
    for (const IntRect bad :
         {IntRect{0, 0, 257, 1}, IntRect{0, 0, 1, 257}, IntRect{0, 0, 0, 5}, IntRect{0, 0, 5, -1}})
        EXPECT_FALSE(other.allocate(bad.w, bad.h)) << bad.w << " x " << bad.h;
    EXPECT_TRUE(other.empty());
}

TEST(ShelfPacker, ShortPicturesDoNotWasteTallShelves) {
    ShelfPacker packer(256, 256);
    const auto tall = packer.allocate(100, 64);
    const auto flat = packer.allocate(100, 10);    // a shelf of its own
    // 56 wastes 8 rows of the 64 high shelf and is let in; 10 would have wasted 54 and got its own
    // shelf at y = 64.
    const auto nearly = packer.allocate(100, 56);  // beside the tall one
    ASSERT_TRUE(tall && flat && nearly);
    EXPECT_EQ(tall->y, 0);
    EXPECT_EQ(flat->y, 64);
    EXPECT_EQ(nearly->y, 0);
    EXPECT_EQ(nearly->x, 100);
}

}  // namespace
}  // namespace platform
