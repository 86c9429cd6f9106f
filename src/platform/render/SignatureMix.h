#pragma once
#include <cstdint>
#include <cstring>

namespace platform {

// Folds values into a running 64-bit signature of what a frame draws, so that work is redone only
// when it changes.
inline void mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

inline void mixDouble(uint64_t& h, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    mix(h, bits);
}

}  // namespace platform
