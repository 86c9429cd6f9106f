#include <gtest/gtest.h>

#include "platform/render/FrameRegion.h"

namespace platform {
namespace {

bool coversEach(const FrameRegion& region, const std::vector<IntRect>& rects) {
    for (const IntRect& r : rects)
        if (!region.covers(r)) return false;
    return true;
}

// Snowflakes all over a frame: joined into a few boxes that still hold every flake, the nearest
// first, so two far clusters become two boxes and not one across the frame.
TEST(FrameRegion, ManyPartsJoinIntoFewThatHoldThemAll) {
    FrameRegion scattered(1024, 600);
    std::vector<IntRect> flakes;
    for (int i = 0; i < 40; ++i) flakes.push_back({(i * 211) % 1000, (i * 97) % 580, 12, 12});
    for (const IntRect& f : flakes) scattered.add(f);
    ASSERT_GT(scattered.rects().size(), 8u);
    scattered.joinDownTo(8);
    EXPECT_LE(scattered.rects().size(), 8u);
    EXPECT_TRUE(coversEach(scattered, flakes));

    FrameRegion clusters(1024, 600);
    std::vector<IntRect> near;
    for (int i = 0; i < 5; ++i) {
        near.push_back({20 + i * 90, 30, 10, 10});
        near.push_back({900, 400 + i * 40, 10, 10});
    }
    for (const IntRect& r : near) clusters.add(r);
    clusters.joinDownTo(2);
    ASSERT_EQ(clusters.rects().size(), 2u);
    EXPECT_TRUE(coversEach(clusters, near));
    EXPECT_LT(clusters.area(), 370 * 10 + 10 * 170 + 1);

    FrameRegion few(1024, 600);
    few.add({0, 0, 10, 10});
    few.add({500, 500, 10, 10});
    few.joinDownTo(8);
    EXPECT_EQ(few.rects().size(), 2u);
}

}  // namespace
}  // namespace platform
