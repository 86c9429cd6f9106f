/*
 * Checks small parts of the app that need no window: clock stepping, language codes, the filter
 * for outgoing web addresses, command line options and frame statistics. The tests stand alone and
 * mostly run tables of inputs against expected results, with the failing input printed. The
 * language tests change an environment variable of the whole process, which LanguageOverride
 * restores at the end of its scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/DeviceLanguage.h"
#include "platform/app/FrameStepper.h"
#include "platform/app/FrameTimings.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/UrlOpener.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

TEST(FrameStepper, RealTimeCarriesFractionsAndCapsStalls) {
    Clock clock;
    FrameStepper stepper(FrameStepper::Mode::RealTime);
    // Each step is under a millisecond and the clock counts whole ones, so cutting every step by
    // itself would leave the clock at 0.
    for (int i = 0; i < 5; ++i) stepper.step(clock, 0.4);
    EXPECT_EQ(clock.now(), 2);              // 2.0 ms of 0.4s, none lost
    stepper.step(clock, 10 * 60 * 1000.0);  // a ten-minute stall
    EXPECT_EQ(clock.now(), 2 + static_cast<int64_t>(FrameStepper::kMaxStepMs));
    // None of these may move the clock. NaN needs care because all ordered comparisons with it are
    // false, so a check for ms <= 0 alone would let it through.
    for (double bad : {-5.0, 0.0, std::nan("")}) stepper.step(clock, bad);
    EXPECT_EQ(clock.now(), 2 + static_cast<int64_t>(FrameStepper::kMaxStepMs));
}

TEST(FrameStepper, VirtualModeIgnoresRealTime) {
    Clock clock;
    FrameStepper stepper(FrameStepper::Mode::Virtual);
    // Each call is one frame, whether 500 ms or none have passed, so two calls end at frame 2.
    stepper.step(clock, 500);
    stepper.step(clock, 0);
    EXPECT_EQ(clock.frameCount(), 2);
    EXPECT_EQ(clock.now(), Clock::frameTime(2));
}

TEST(DeviceLanguage, TwoLetterCodesOfLocales) {
    // A code is exactly two letters, lower-cased, standing alone or before a separator. "fil"
    // gives an empty string and not "fi", which would be another language, and "e1" fails on the
    // digit.
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "ru"}, {"ru_RU.UTF-8", "ru"}, {"pt-BR", "pt"}, {"DE", "de"}, {"tr_TR@euro", "tr"},
        {"C", ""},    {"POSIX", ""},         {"fil", ""},     {"e1", ""},   {"", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(languageCodeOf(locale), code) << locale;
}

// Sets GLOAMHALL_LANG for one test and puts the old value back.
class LanguageOverride {
public:
    explicit LanguageOverride(const char* value) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. An
        // unset variable leaves _old empty, which differs from one set to an empty string, so the
        // destructor can restore either state.
        if (const char* old = std::getenv("GLOAMHALL_LANG")) _old = old;
        setenv("GLOAMHALL_LANG", value, 1);
    }
    ~LanguageOverride() {
        if (_old)
            setenv("GLOAMHALL_LANG", _old->c_str(), 1);
        else
            unsetenv("GLOAMHALL_LANG");
    }

private:
    std::optional<std::string> _old;
};

TEST(DeviceLanguage, TheEnvironmentOverrideWinsWhenItIsACode) {
    {
        LanguageOverride lang("ru");
        EXPECT_EQ(deviceLanguage(), "ru");
    }
    {
        // The value is read afresh on each call: a result remembered from the block above would
        // still be "ru" here.
        LanguageOverride lang("TR_tr");
        EXPECT_EQ(deviceLanguage(), "tr");
    }
    LanguageOverride lang("klingon");
    const std::string fallback = deviceLanguage();  // the device's, whatever it is
    EXPECT_EQ(fallback.size(), 2u);
    // The device's language differs between machines, so the test checks only its form: a
    // lower-case two-letter code passes through languageCodeOf unchanged.
    EXPECT_EQ(fallback, languageCodeOf(fallback));
}

TEST(UrlOpener, OnlyHttpAndHttpsAddressesWithAHostGoOut) {
    std::vector<std::string> launched;
    // This launcher records the address instead of opening it, so a refused address can be shown
    // never to have reached it.
    const UrlOpener opener([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    // The scheme is matched without regard to case, and a host must follow it. An address with an
    // @ is refused because the part before it is user info and the real host comes after. Spaces
    // and line breaks are refused at the ends as well as inside.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/game?id=3", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,hi", false},
        {"ftp://example.com", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://good.example@evil.example/", false},
        {"https://example.com/a b", false},
        {" https://example.com", false},
        {"https://example.com/\n", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) {
        // Without this, addresses from earlier rows would be counted against this one.
        launched.clear();
        EXPECT_EQ(opener.open(url), ok) << url;
        EXPECT_EQ(launched.size(), ok ? 1u : 0u) << url;
    }
    // The free function uses the real launcher, so only addresses that must be refused are tried
    // and nothing opens on the machine running the test.
    EXPECT_FALSE(openURL("javascript:void(0)"));
    EXPECT_FALSE(openURL("file:///etc/passwd"));
}

TEST(LaunchOptions, ParsesTheGameBinarysArguments) {
    auto o = LaunchOptions::parse({"--screenshot", "out.png", "--at", "1.5", "--demo"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 1.5);
    EXPECT_TRUE(o.demo);
    // A screenshot or a benchmark turns the virtual clock on by itself; otherwise it takes the
    // explicit flag.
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

    // Parsing reports problems in errors. The rows cover a missing value, values that are no
    // usable number, a time without its screenshot, an unknown flag, and two modes that exclude
    // each other. Each row needs at least one argument, since args.front() names it on failure.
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

TEST(FrameTimings, MedianAndNinetyFifthPercentile) {
    FrameTimings t;
    EXPECT_EQ(t.median(), 0);
    // Frame times run from 1 to 100, with 4 draw runs on odd frames and 6 on even ones, so the
    // mean is 5 and the maximum 6. The median is a time that was really added, 50, and not the
    // 50.5 halfway between the middle two.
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
