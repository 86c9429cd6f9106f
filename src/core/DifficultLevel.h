#pragma once

// The difficulties; the digit also names the save record.
namespace DifficultLevel {
constexpr unsigned CASUAL = 0;
constexpr unsigned NORMAL = 1;
constexpr unsigned EXPERT = 2;
}  // namespace DifficultLevel
