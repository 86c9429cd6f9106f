/*
 * Numbers the modes 0 to 15 without gaps or repeats. They are plain unsigned constants, not an
 * enum, so the compiler does not check that a value is one of them.
 */
#pragma once

// The hidden-object play modes.
namespace HoType {
constexpr unsigned IMAGES = 0;
constexpr unsigned SHAPES = 1;
constexpr unsigned WORDS = 2;
constexpr unsigned ANAGRAM = 3;
constexpr unsigned FRENZY = 4;
constexpr unsigned MEMORY = 5;
constexpr unsigned NEGATIVE = 6;
constexpr unsigned FRENZY_SPECIAL = 7;
constexpr unsigned DISAPPEARING = 8;
constexpr unsigned PINWHEEL = 9;
constexpr unsigned BLINDS = 10;
constexpr unsigned MIRROR_A = 11;
constexpr unsigned MIRROR_B = 12;
constexpr unsigned PROMPT = 13;
constexpr unsigned DISAPPEARING_IMAGE = 14;
constexpr unsigned DISAPPEARING_SHAPE = 15;
}  // namespace HoType
