/*
 * Feeds known frame times and draw runs to FrameTimings and checks the figures summed up from
 * them.
 */
#include "platform/app/FrameTimings.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(FrameTimings, MedianAndNinetyFifthPercentile) {
    FrameTimings t;
    EXPECT_EQ(t.median(), 0);
    // The median is the 50th time, not 50.5; runs average (50 * 4 + 50 * 6) / 100 = 5.
    for (int i = 1; i <= 100; ++i) t.add(i, i % 2 ? 4 : 6);
    EXPECT_EQ(t.frames(), 100u);
    EXPECT_DOUBLE_EQ(t.median(), 50);
    EXPECT_DOUBLE_EQ(t.percentile(95), 95);
    EXPECT_DOUBLE_EQ(t.percentile(100), 100);
    EXPECT_DOUBLE_EQ(t.meanDrawRuns(), 5);
    EXPECT_EQ(t.maxDrawRuns(), 6);
    EXPECT_NE(t.report().find("frames 100"), std::string::npos);
}

}  // namespace
}  // namespace platform
