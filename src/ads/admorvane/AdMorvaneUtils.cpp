/*
 * Decides which values, names and addresses of the catalogue the rest of the code may use. The
 * address checks share hostOf(), which answers with an empty host for whatever it refuses, and the
 * host patterns then reject that. Nothing here is changed or repaired: a text passes as it stands
 * or is turned down.
 */
#include "ads/admorvane/AdMorvaneUtils.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "core/Settings.h"

namespace {
bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The host part of "scheme://host[:port]/...", empty when the text has none or a user part.
std::string hostOf(const std::string& url, const std::string& scheme) {
    if (!startsWith(url, scheme)) return "";
    const std::string rest = url.substr(scheme.size());
    const std::size_t end = rest.find_first_of("/?#");
    const std::string authority = rest.substr(0, end);
    if (authority.find('@') != std::string::npos) return "";
    return authority.substr(0, authority.find(':'));
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A text that writes the number zero (" -0.00 ", ".0e5"), read in one pass: the catalogue comes
// from outside, and a regular expression walks a long text recursively, past the stack's end.
bool readsAsZero(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skip = [&](auto accepts) {
        std::size_t count = 0;
        for (; i < n && accepts(text[i]); ++i) ++count;
        return count;
    };
    skip(isSpace);
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const bool whole = skip([](char c) { return c == '0'; }) > 0;
    bool fraction = false;
    if (i < n && text[i] == '.') {
        ++i;
        fraction = skip([](char c) { return c == '0'; }) > 0;
    }
    // At least one zero digit is needed on either side of the point, so "0." and ".0" pass while
    // "." and "-" do not.
    if (!whole && !fraction) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (skip([](char c) { return c >= '0' && c <= '9'; }) == 0) return false;
    }
    skip(isSpace);
    // Leftover characters mean it was no zero: "0x0" stops at the 'x' and "0.5" at the '5'.
    return i == n;
}

// Browsers read a backslash in a web address as a slash, so they could see another host than
// hostOf() does. The unsigned char makes bytes from 0x80 up compare as large values on every
// platform.
bool isPlainText(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\' || c >= 0x80) return false;
    return true;
}
}  // namespace

// true, null, arrays and objects are not active.
bool AdMorvaneUtils::isActiveValue(const nlohmann::json& value) {
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number()) return value.get<double>() == 0;
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return text.empty() || readsAsZero(text);
}

// The pattern must match the whole name, so a slash or a leading dot fails. It would accept
// "a..png", which the search for ".." turns down. Endings must be lower case.
bool AdMorvaneUtils::isSafeGraphicName(const std::string& name) {
    static const std::regex form(R"([A-Za-z0-9][A-Za-z0-9._-]{0,63}\.(png|jpe?g))");
    return name.find("..") == std::string::npos && std::regex_match(name, form);
}

bool AdMorvaneUtils::isSafePlatformName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!isAlnum(c) && c != '_' && c != '-') return false;
    return true;
}

bool AdMorvaneUtils::checkIfGameUrlIsExternalFunction(const std::string& url) {
    static const std::regex address(R"((http|https|ftp)://[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)+)");
    return !std::regex_search(url, address);
}

bool AdMorvaneUtils::isOpenableStoreUrl(const std::string& url) {
    // The length is tested before the pattern runs, because matching a long text recurses deeply.
    if (url.size() > 2048 || !isPlainText(url)) return false;
    static const std::regex dotted(R"([A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+)");
    return std::regex_match(hostOf(url, "https://"), dotted);
}

bool AdMorvaneUtils::isAllowedServerBase(const std::string& url) {
    if (url.size() > 2048 || !isPlainText(url) || url.back() != '/') return false;
    static const std::regex host(R"([A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*)");
    if (startsWith(url, "https://")) return std::regex_match(hostOf(url, "https://"), host);
    const std::string local = hostOf(url, "http://");
    return local == "127.0.0.1" || local == "localhost";
}

std::string AdMorvaneUtils::getAppId() {
    return Settings::get("ANDROID_APP_ID");
}

// Four rows of five make red, green, blue and alpha. The first three rows are equal, so the result
// has no colour, and their weights add up to 1, so white stays white; pure red 255 becomes about
// 54 in each channel. The last row keeps alpha.
platform::ColorMatrixFilter AdMorvaneUtils::grayFilter() {
    const double r = 0.212671, g = 0.71516, b = 0.072169;
    return {{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0}};
}
