#pragma once
#include <cstdint>
#include <string_view>

namespace artgen {

// A small seeded generator: every picture draws from its own, seeded by its name, so the output
// never depends on the order or the threads in which pictures are made.
class Random {
public:
    explicit Random(std::string_view seed) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : seed) h = (h ^ c) * 1099511628211ull;
        _state = h;
    }
    explicit Random(uint64_t seed) : _state(seed) {}

    uint64_t next() {
        uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // [lo, hi]
    int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool chance(double p) { return unit() < p; }

private:
    uint64_t _state;
};

}  // namespace artgen
