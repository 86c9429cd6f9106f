/*
 * Checks which addresses UrlOpener hands to its launcher: http and https ones with a host, in
 * either case of letters. Other schemes, a missing host, a user part before @ and blanks or line
 * breaks make open return false, and the launcher is not called.
 */
#include "platform/app/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

TEST(UrlOpener, OnlyHttpAndHttpsAddressesWithAHostGoOut) {
    std::vector<std::string> launched;
    const UrlOpener opener([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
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
        // Emptied for each row, so the count below is that row's alone.
        launched.clear();
        EXPECT_EQ(opener.open(url), ok) << url;
        EXPECT_EQ(launched.size(), ok ? 1u : 0u) << url;
    }
    // No launcher is passed here, so only addresses that must be refused are tried.
    EXPECT_FALSE(openURL("javascript:void(0)"));
    EXPECT_FALSE(openURL("file:///etc/passwd"));
}

}  // namespace
}  // namespace platform
