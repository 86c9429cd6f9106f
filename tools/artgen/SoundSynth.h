#pragma once
#include <string>
#include <vector>

namespace artgen {

// Short sound effects and two music loops made from sine, square and noise voices with simple
// envelopes, written as 16-bit mono WAV at 22 050 Hz. Seeded by name: the same every time.
class SoundSynth {
public:
    static constexpr int kRate = 22050;

    std::vector<float> make(const std::string& style, double seconds, const std::string& seed) const;
    static bool writeWav(const std::string& path, const std::vector<float>& samples);
};

}  // namespace artgen
