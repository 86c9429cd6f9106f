#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace platform {

// Uniform draws in [0, 1). Seedable for repeatable runs; tests can script the next draws,
// which are returned first, in order.
class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0x5eed;
    explicit Random(uint64_t seed = kDefaultSeed);

    double next();
    void seed(uint64_t seed);
    void script(const std::vector<double>& draws);
    std::size_t scriptedLeft() const { return _scripted.size(); }

private:
    std::mt19937_64 _engine;
    std::deque<double> _scripted;
};

}  // namespace platform
