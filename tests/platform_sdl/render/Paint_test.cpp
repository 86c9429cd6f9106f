/*
 * Checks on single pixels how paints nested in one another combine, and which paints count as a
 * plain modulating or adding draw. The expected values are worked out by hand from the transforms,
 * filters and alphas put in.
 */
#include "platform/render/Paint.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Paint, ChildTransformsApplyFirstThenParents) {
    ColorTransform parent;
    parent.redMultiplier = 0.5;
    parent.redOffset = 10;
    ColorTransform child;
    child.redOffset = 100;
    // The inner call makes the parent's paint, and the outer one puts the child in it. Parent
    // first would give red 20 * 0.5 + 10 + 100 = 120 instead.
    const Paint p = Paint::inside(Paint::inside(Paint{}, parent, 1, {}), child, 0.5, {});
    // (20 + 100) * 0.5 + 10 = 70, alpha halved by the child's alpha.
    EXPECT_EQ(p.apply(0xff140000), 0x80460000u);
}

TEST(Paint, ColourMatricesComposeWithTransformsInTreeOrder) {
    ColorTransform redOnly;
    redOnly.greenMultiplier = redOnly.blueMultiplier = 0;
    const Paint grey = Paint::inside(Paint{}, {}, 1, {ColorMatrixFilter::grey()});
    const Paint p = Paint::inside(grey, redOnly, 1, {});
    ASSERT_TRUE(p.matrix());
    // Grey before the red-only transform would leave 0xffc80000, so equal channels show that the
    // child's transform ran first.
    const uint32_t out = p.apply(0xffc8c8c8);  // (200, 200, 200) -> red 200 only -> grey
    EXPECT_EQ(out, 0xff3e3e3eu);               // 0.3086 * 200 = 61.7
    EXPECT_FALSE(p.modulatesOnly());
}

TEST(Paint, ClassifiesWhatTheGpuCanDoAlone) {
    struct Case {
        ColorTransform ct;
        bool modulates, adds, invisible;
    };
    ColorTransform plain, dim, offset, negative, bright, gone, alphaOffset;
    dim.redMultiplier = 0.3;
    offset.blueOffset = 40;
    negative.greenOffset = -1;
    bright.redMultiplier = 1.2;
    gone.alphaMultiplier = 0;
    alphaOffset.alphaMultiplier = 0;
    alphaOffset.alphaOffset = 20;
    // A negative offset needs subtraction and a multiplier above 1 needs brightening, so neither
    // class takes them. Zero alpha hides the object unless an alpha offset adds to it: 0 * a + 20
    // is still visible.
    const Case cases[] = {{plain, true, true, false},        {dim, true, true, false},
                          {offset, false, true, false},      {negative, false, false, false},
                          {bright, false, false, false},     {gone, true, true, true},
                          {alphaOffset, false, false, false}};
    for (const auto& c : cases) {
        const Paint p(c.ct);
        EXPECT_EQ(p.modulatesOnly(), c.modulates);
        EXPECT_EQ(p.modulatesAndAdds(), c.adds);
        EXPECT_EQ(p.invisible(), c.invisible);
    }
}

}  // namespace
}  // namespace platform
