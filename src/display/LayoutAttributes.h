#pragma once
#include <cstdint>
#include <pugixml.hpp>
#include <string>

// How layout documents write their values. Numbers are decimal (or "0x" hexadecimal, as the
// colours are); an absent or malformed number reads 0, so an asset placed without sX, sY or alpha
// is invisible. Flags are "0" or "1", read as numbers (non-zero is true). Names are case-sensitive.
namespace LayoutAttributes {

bool has(const pugi::xml_node& node, const char* name);
// The empty text when absent.
std::string text(const pugi::xml_node& node, const char* name);
double number(const pugi::xml_node& node, const char* name);
// Negative values read 0; fractions are cut off.
unsigned unsignedNumber(const pugi::xml_node& node, const char* name);
// "0xRRGGBB"; anything unreadable is black.
uint32_t colour(const pugi::xml_node& node, const char* name);
// `fallback` when absent.
bool flag(const pugi::xml_node& node, const char* name, bool fallback);

// The same rules on a bare value.
double parseNumber(const std::string& value);

}  // namespace LayoutAttributes
