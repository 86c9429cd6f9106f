#include "platform/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

    o = LaunchOptions::parse({});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_FALSE(o.usesVirtualClock());
    EXPECT_TRUE(LaunchOptions::parse({"--virtual-clock"}).usesVirtualClock());

    const std::vector<std::vector<std::string>> bad = {
        {"--screenshot"},
        {"--benchmark", "soon"},
        {"--benchmark", "-1"},
        {"--benchmark", "nan"},
        {"--at", "1"},
        {"--fullscreen"},
        {"--screenshot", "a.png", "--benchmark", "1"},
    };
    for (const auto& args : bad) EXPECT_FALSE(LaunchOptions::parse(args).errors.empty()) << args.front();
}

}  // namespace
}  // namespace platform
