/*
 * Parses argument lists with LaunchOptions::parse and checks the fields, the errors list and the
 * answers derived from them: whether a run uses the virtual clock, which seed it gets, whether its
 * record stays in memory and whether it plays the story. Bad input is reported through errors, so
 * a list counts as accepted when errors is empty. randomSeed takes the device source as a
 * callable, which lets a test count how often it is drawn from.
 */
#include "platform/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/Random.h"

namespace platform {
namespace {

TEST(LaunchOptions, ParsesTheGameBinarysArguments) {
    auto o = LaunchOptions::parse({"--screenshot", "out.png", "--at", "1.5", "--demo"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 1.5);
    EXPECT_TRUE(o.demo);
    EXPECT_TRUE(o.usesVirtualClock());

    o = LaunchOptions::parse({"--benchmark", "10", "--software"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_EQ(o.benchmarkSeconds, 10.0);
    EXPECT_TRUE(o.software);
    EXPECT_TRUE(o.usesVirtualClock());

    // --gl must leave software false, since the two exclude each other: the bad list below has
    // them together.
    o = LaunchOptions::parse({"--gl"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_TRUE(o.gl);
    EXPECT_FALSE(o.software);

    o = LaunchOptions::parse({});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_FALSE(o.usesVirtualClock());
    EXPECT_FALSE(o.probeGl);

    // The game's own GL probe, which players are not shown.
    o = LaunchOptions::parse({"--probe-gl"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_TRUE(o.probeGl);
    EXPECT_EQ(std::string(LaunchOptions::usage()).find("--probe-gl"), std::string::npos);
    EXPECT_TRUE(LaunchOptions::parse({"--virtual-clock"}).usesVirtualClock());

    // Every row must leave at least one error. They cover missing values, numbers that do not read
    // or lie out of range, flags that exclude each other and flags that need another: --at is
    // taken with --screenshot above but refused alone, and --through needs --autoplay.
    // 99999999999999999999 is above 18446744073709551615, the most 64 bits hold, so it must be
    // refused rather than wrapped.
    const std::vector<std::vector<std::string>> bad = {
        {"--screenshot"},
        {"--benchmark", "soon"},
        {"--benchmark", "-1"},
        {"--benchmark", "nan"},
        {"--at", "1"},
        {"--fullscreen"},
        {"--screenshot", "a.png", "--benchmark", "1"},
        {"--benchmark", "1", "--real-seconds", "1"},
        {"--real-seconds", "x"},
        {"--software", "--gl"},
        {"--seed"},
        {"--seed", "-3"},
        {"--seed", "1.5"},
        {"--seed", "99999999999999999999"},
        {"--save-dir"},
        {"--scene"},
        {"--mode", "x"},
        {"--mission", "-1"},
        {"--mission"},
        {"--through", "3"},
        {"--autoplay", "--through", "x"},
        {"--autoplay", "--controller", "MatchModeController"},
        {"--headless", "--screenshot", "a.png"},
        {"--controller"},
        {"--scene", "Menu", "--controller", "GuiController"},
        {"--taps", "story.taps"},  // a script needs a run on the virtual clock to play in
        {"--taps"},
        {"--probe-gl", "--software"},
    };
    // front() needs a non-empty row, so an empty argument list cannot be added to this table.
    for (const auto& args : bad) EXPECT_FALSE(LaunchOptions::parse(args).errors.empty()) << args.front();
}

// Every launch draws other numbers; the virtual clock and --seed make a run repeat.
TEST(LaunchOptions, SeedsTheRandomSourceFromTheDeviceUnlessARunMustRepeat) {
    uint64_t draws = 0;
    // The fake device counts its calls and gives 1001, then 1002, so a needless draw shows up in
    // the count.
    auto device = [&draws] { return 1000 + ++draws; };
    EXPECT_EQ(LaunchOptions::parse({}).randomSeed(device), 1001u);
    EXPECT_EQ(LaunchOptions::parse({}).randomSeed(device), 1002u);
    EXPECT_EQ(LaunchOptions::parse({"--virtual-clock"}).randomSeed(device), Random::kDefaultSeed);
    // --screenshot implies the virtual clock, and so gets the fixed seed too.
    EXPECT_EQ(LaunchOptions::parse({"--screenshot", "a.png"}).randomSeed(device), Random::kDefaultSeed);
    EXPECT_EQ(LaunchOptions::parse({"--seed", "42"}).randomSeed(device), 42u);
    // The largest uint64_t must come through whole, and a given seed wins over the virtual clock's
    // default.
    EXPECT_EQ(LaunchOptions::parse({"--seed", "18446744073709551615", "--virtual-clock"}).randomSeed(device),
              18446744073709551615u);
    // Only the two plain launches drew; the four repeatable ones left the device alone.
    EXPECT_EQ(draws, 2u);
}

TEST(LaunchOptions, DeveloperRunsKeepTheRecordInMemoryUnlessGivenAFolder) {
    EXPECT_FALSE(LaunchOptions::parse({}).keepsRecordInMemory());
    EXPECT_TRUE(LaunchOptions::parse({"--screenshot", "a.png"}).keepsRecordInMemory());
    EXPECT_TRUE(LaunchOptions::parse({"--benchmark", "2"}).keepsRecordInMemory());
    EXPECT_TRUE(LaunchOptions::parse({"--real-seconds", "2"}).keepsRecordInMemory());
    // --real-seconds keeps the record in memory without the virtual clock, so neither answer can
    // be derived from the other.
    EXPECT_FALSE(LaunchOptions::parse({"--real-seconds", "2"}).usesVirtualClock());
    const auto o = LaunchOptions::parse(
        {"--benchmark", "2", "--save-dir", "saves", "--scene", "Menu", "--mode", "4", "--mission", "10"});
    EXPECT_TRUE(o.errors.empty());
    // --save-dir overrides the in-memory record that --benchmark alone would give.
    EXPECT_FALSE(o.keepsRecordInMemory());
    EXPECT_EQ(o.saveDir, "saves");
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_EQ(o.mode, 4u);
    EXPECT_EQ(o.mission, 10u);
    EXPECT_EQ(LaunchOptions::parse({"--controller", "MatchModeController"}).controller,
              "MatchModeController");
    EXPECT_EQ(LaunchOptions::parse({"--scene", "Menu", "--level", "7"}).level, 7u);
    EXPECT_FALSE(o.autoplay);
    EXPECT_TRUE(LaunchOptions::parse({"--scene", "SceneHO_1", "--mode", "2", "--autoplay"}).autoplay);
}

// Without a scene --autoplay plays the story from a fresh record on the virtual clock, headless or drawn.
TEST(LaunchOptions, TheStoryAutoplayRunsOnTheVirtualClockFromAFreshRecord) {
    const auto story = LaunchOptions::parse({"--autoplay", "--through", "6", "--headless", "--seed", "2"});
    EXPECT_TRUE(story.errors.empty());
    EXPECT_TRUE(story.playsStory());
    EXPECT_TRUE(story.headless);
    EXPECT_EQ(story.through, 6u);
    EXPECT_TRUE(story.usesVirtualClock());
    EXPECT_TRUE(story.keepsRecordInMemory());
    EXPECT_TRUE(LaunchOptions::parse({"--autoplay"}).usesVirtualClock());
    EXPECT_FALSE(LaunchOptions::parse({"--autoplay", "--save-dir", "saves"}).keepsRecordInMemory());
    // Once a scene is named, --autoplay no longer means the story.
    EXPECT_FALSE(LaunchOptions::parse({"--scene", "SceneHO_1", "--autoplay"}).playsStory());
}

}  // namespace
}  // namespace platform
