/*
 * Checks the easing functions that turn a tween's progress from 0 to 1 into the share of the way
 * covered. One test runs the listed curves in three modes through their end points and names, one
 * compares chosen middle values with formulas written out here, and one covers the lookup by name
 * with its fallback and log line.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

// A curve missing from this table is not covered by the end point and name test, so a new one has
// to be added here as well.
const Ease::Curve kCurves[] = {Ease::Linear, Ease::Quad, Ease::Cubic,   Ease::Quart, Ease::Quint, Ease::Sine,
                               Ease::Expo,   Ease::Circ, Ease::Elastic, Ease::Back,  Ease::Bounce};
const Ease::Mode kModes[] = {Ease::In, Ease::Out, Ease::InOut};

TEST(Ease, EveryEaseStartsAndEndsExactlyAndParsesBackFromItsName) {
    for (Ease::Curve curve : kCurves) {
        for (Ease::Mode mode : kModes) {
            const Ease ease(curve, mode);
            SCOPED_TRACE(ease.name());
            // Compared exactly, because a raw formula can miss its ends: the exponential one,
            // 2^(10t - 10), gives 1/1024 at 0. A tween that ended on such a value would stop just
            // beside its target.
            EXPECT_EQ(ease(0.0), 0.0);
            EXPECT_EQ(ease(1.0), 1.0);
            EXPECT_EQ(ease(-0.5), 0.0);  // clock rounding may step outside [0, 1]
            EXPECT_EQ(ease(1.5), 1.0);
            EXPECT_EQ(Ease::parse(ease.name()), ease);
        }
    }
}

TEST(Ease, MidValuesFollowTheFormulas) {
    const double pi = 3.14159265358979323846;
    const double s = 1.70158;
    // The rows aim at separate branches. Bounce at 0.5 lies in the second arc and gives 0.765625,
    // while 0.9 lies in the third; quintInOut at 0.25 and 0.75 takes one point from each half.
    // Back at 0.5 gives about -0.0877, so results may leave the range from 0 to 1.
    struct Case {
        const char* name;
        double t;
        double expected;
    } cases[] = {
        {"linear", 0.3, 0.3},
        {"quadOut", 0.5, 0.75},
        {"quadIn", 0.25, 0.0625},
        {"cubicIn", 0.5, 0.125},
        {"quartOut", 0.5, 1 - 0.0625},
        {"quintInOut", 0.25, 16 * std::pow(0.25, 5)},
        {"quintInOut", 0.75, 1 - 16 * std::pow(0.25, 5)},
        {"sineInOut", 0.25, (1 - std::cos(pi / 4)) / 2},
        {"sineOut", 0.5, std::sin(pi / 4)},
        {"expoIn", 0.5, 1.0 / 32},
        {"circOut", 0.5, std::sqrt(0.75)},
        {"backIn", 0.5, 0.25 * ((s + 1) * 0.5 - s)},
        {"backOut", 0.5, 1 - 0.25 * ((s + 1) * 0.5 - s)},
        // The in-out back overshoots by s * 1.525, as Penner's does.
        {"backInOut", 0.25, 0.5 * 0.25 * ((s * 1.525 + 1) * 0.5 - s * 1.525)},
        {"elasticOut", 0.5, 1 + std::pow(2.0, -5) * std::sin((5 - 0.75) * 2 * pi / 3)},
        {"bounceOut", 0.5, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
        {"bounceOut", 0.9, 7.5625 * std::pow(0.9 - 2.25 / 2.75, 2) + 0.9375},
        {"bounceIn", 0.5, 1 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        // The tolerance allows for rounding, as the same formula evaluated in another order may
        // differ in its last digits.
        EXPECT_NEAR(Ease::named(c.name)(c.t), c.expected, 1e-12);
    }
}

TEST(Ease, NamesParseWhateverTheCaseAndUnknownOnesFallBackToQuadOut) {
    EXPECT_EQ(Ease::named("backIn"), Ease(Ease::Back, Ease::In));
    EXPECT_EQ(Ease::named("BounceOUT"), Ease(Ease::Bounce, Ease::Out));
    EXPECT_EQ(Ease::named("linear"), Ease(Ease::Linear, Ease::In));
    EXPECT_EQ(Ease(), Ease(Ease::Quad, Ease::Out));

    testing::internal::CaptureStderr();
    EXPECT_EQ(Ease::named(""), Ease());  // not given: the default, quietly
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // These fail in different ways: an unknown curve, a curve without its mode, a curve with an
    // unknown mode, and a valid name with letters after it. Each falls back with one log line that
    // quotes the name.
    for (const char* unknown : {"wobbleOut", "quad", "quadSideways", "linearly"}) {
        SCOPED_TRACE(unknown);
        // Only one capture of stderr may be open at a time, so each is read back before the next
        // begins.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Ease::named(unknown), Ease());
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(unknown), std::string::npos);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
    }
}

}  // namespace
}  // namespace platform
