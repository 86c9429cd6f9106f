/*
 * Gives scripted draws first and otherwise turns the engine's output into fractions below 1.
 */
#include "platform/time/Random.h"

#include <algorithm>

namespace platform {

Random::Random(uint64_t seed) : _engine(seed) {}

double Random::next() {
    if (!_scripted.empty()) {
        double value = _scripted.front();
        _scripted.pop_front();
        return value;
    }
    // 53 random bits: the same sequence on every standard library.
    return static_cast<double>(_engine() >> 11) * (1.0 / 9007199254740992.0);
}

// Scripted draws still waiting are kept and come before the newly seeded sequence.
void Random::seed(uint64_t seed) { _engine.seed(seed); }

void Random::script(const std::vector<double>& draws) {
    // A scripted 1.0 becomes the largest double below 1.
    for (double d : draws) _scripted.push_back(std::clamp(d, 0.0, 0.9999999999999999));
}

}  // namespace platform
