/*
 * Reads typed values from XML attributes. The numeric readers all pass through parseNumber(),
 * which turns blank or malformed text into 0, and then narrow the double to their own range.
 */
#include "display/LayoutAttributes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace LayoutAttributes {

namespace {
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
}  // namespace

double parseNumber(const std::string& value) {
    std::size_t begin = 0, end = value.size();
    while (begin < end && isSpace(value[begin])) ++begin;
    while (end > begin && isSpace(value[end - 1])) --end;
    if (begin == end) return 0;
    const std::string trimmed = value.substr(begin, end - begin);
    const char* start = trimmed.c_str();
    char* stop = nullptr;
    double result = 0;
    // A bare "0x" is too short to count as hexadecimal; strtod then stops at the x and the result
    // is 0.
    const bool hex = trimmed.size() > 2 && trimmed[0] == '0' && (trimmed[1] == 'x' || trimmed[1] == 'X');
    if (hex) {
        for (std::size_t i = 2; i < trimmed.size(); ++i) {
            // strtoull would stop at a bad digit and keep what came before, reading "0x12G4" as
            // 0x12, so each digit is checked first.
            if (!std::isxdigit(static_cast<unsigned char>(trimmed[i]))) return 0;
        }
        result = static_cast<double>(std::strtoull(start + 2, &stop, 16));
    } else {
        result = std::strtod(start, &stop);
        // The whole text has to be a number: "12px" gives 0, not 12.
        if (stop != start + trimmed.size()) return 0;
        // strtod also reads "inf" and "nan", which no document means.
        if (!std::isfinite(result)) return 0;
    }
    return result;
}

bool has(const pugi::xml_node& node, const char* name) {
    return static_cast<bool>(node.attribute(name));
}

std::string text(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).value();
}

double number(const pugi::xml_node& node, const char* name) {
    return parseNumber(text(node, name));
}

unsigned unsignedNumber(const pugi::xml_node& node, const char* name) {
    const double v = number(node, name);
    if (v <= 0) return 0;
    // Converting a double outside the target's range is undefined, so large values are capped
    // before the cast. 7.9 becomes 7.
    if (v >= static_cast<double>(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(v);
}

uint32_t colour(const pugi::xml_node& node, const char* name) {
    const double v = number(node, name);
    if (v <= 0 || v > 0xFFFFFFFF) return 0;
    // A leading alpha byte is dropped: 0xFF336699 becomes 0x336699.
    return static_cast<uint32_t>(v) & 0xFFFFFF;
}

bool flag(const pugi::xml_node& node, const char* name, bool fallback) {
    if (!has(node, name)) return fallback;
    // The fallback serves a missing attribute only. A present "true" is no number and reads false,
    // as does "0.5" after truncation, while "-1" is true.
    return std::trunc(number(node, name)) != 0;
}

}  // namespace LayoutAttributes
