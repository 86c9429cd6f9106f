/*
 * Synthesises short sounds into a mono float buffer and stores them as 16-bit WAV. make sizes the
 * buffer from the duration, picks voices by style name, and the voices add their samples into it,
 * so overlapping notes mix. The summed result then goes through one limiter, which is why the
 * voices need not keep their total within range. Times and lengths are in seconds, and whatever a
 * voice would place past the buffer's end is dropped.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Random.h"

namespace artgen {

namespace {

// Equal temperament around MIDI note 69 at 440 Hz: 12 semitones double the pitch, so 57 gives 220
// Hz.
double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds a tone: sine with two soft harmonics, percussive envelope.
void tone(std::vector<float>& out, double start, double length, double hz, double volume, double decay = 6.0,
          double harmonics = 0.3) {
    const int s0 = static_cast<int>(start * SoundSynth::kRate);
    const int n = static_cast<int>(length * SoundSynth::kRate);
    for (int i = 0; i < n && s0 + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / SoundSynth::kRate;
        const double attack = std::min(1.0, t / 0.005);
        // The decay alone may leave a note loud at its end: 0.12 s at decay 6 still stands near
        // 0.49. The last factor brings it to silence over the final 10 ms, so it does not click.
        const double env = attack * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
        const double ph = 2 * M_PI * hz * t;
        const double v = std::sin(ph) + harmonics * std::sin(2 * ph) + harmonics * 0.4 * std::sin(3 * ph);
        out[s0 + i] += static_cast<float>(v * env * volume);
    }
}

void sweep(std::vector<float>& out, double start, double length, double hz0, double hz1, double volume,
           bool square) {
    const int s0 = static_cast<int>(start * SoundSynth::kRate),
              n = static_cast<int>(length * SoundSynth::kRate);
    double phase = 0;
    for (int i = 0; i < n && s0 + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / n;
        // Phase is summed sample by sample because the pitch moves. Multiplying the current pitch
        // by the elapsed time would bend too far: a 220 to 110 Hz sweep would reach 0 Hz at its
        // end.
        phase += 2 * M_PI * (hz0 + (hz1 - hz0) * t) / SoundSynth::kRate;
        const double v = square ? (std::sin(phase) > 0 ? 0.6 : -0.6) : std::sin(phase);
        out[s0 + i] += static_cast<float>(v * volume * std::min(1.0, t * 40) * (1 - t));
    }
}

void noise(std::vector<float>& out, double start, double length, double volume, double smooth, Random& rnd) {
    const int s0 = static_cast<int>(start * SoundSynth::kRate),
              n = static_cast<int>(length * SoundSynth::kRate);
    double last = 0;
    for (int i = 0; i < n && s0 + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / n;
        // A one-pole low-pass: each sample moves part of the way to a new random value. A small
        // smooth gives a duller, quieter hiss; 1 would leave the noise unfiltered.
        last += (rnd.range(-1, 1) - last) * smooth;
        out[s0 + i] += static_cast<float>(last * volume * std::min(1.0, t * 30) * (1 - t) * (1 - t));
    }
}

// A music loop: chords of a progression under a plucked melody, ending where it began.
void music(std::vector<float>& out, double seconds, bool menu, Random& rnd) {
    const int root = menu ? 57 : 60;  // A minor for the menu, C major in play
    // Semitone offsets from root, one row per bar. With root 60 the rows are C, A minor, F and G;
    // the eight bars play them twice.
    const int prog[4][3] = {{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}};
    const int minor[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-7, -3, 0}, {-5, -1, 2}};
    const double bar = seconds / 8;
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int b = 0; b < 8; ++b) {
        const auto& chord = menu ? minor[b % 4] : prog[b % 4];
        for (int k = 0; k < 3; ++k) tone(out, b * bar, bar, noteHz(root - 12 + chord[k]), 0.07, 0.8, 0.15);
        const int steps = menu ? 4 : 8;
        for (int s = 0; s < steps; ++s) {
            if (rnd.chance(menu ? 0.25 : 0.2)) continue;
            const int note = root + chord[0] + scale[rnd.between(0, 7)];
            // Notes last 1.8 steps, so each rings on under the next one.
            tone(out, b * bar + s * bar / steps, bar / steps * 1.8, noteHz(note), menu ? 0.1 : 0.09,
                 menu ? 3 : 5);
        }
    }
}

}  // namespace

// Returns an empty vector for an unknown style, which the caller treats as failure. Noise and
// music draw from rnd, so changing the order or number of draws changes their output for the same
// seed. Some styles have fixed note times: "take" needs 0.25 s to sound in full.
std::vector<float> SoundSynth::make(const std::string& style, double seconds, const std::string& seed) const {
    std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
    Random rnd(seed);
    if (style == "music_game")
        music(out, seconds, false, rnd);
    else if (style == "music_menu")
        music(out, seconds, true, rnd);
    else if (style == "take")
        tone(out, 0, 0.12, noteHz(76), 0.35), tone(out, 0.07, 0.18, noteHz(83), 0.35);
    else if (style == "combo_take") {
        for (int i = 0; i < 3; ++i) tone(out, i * 0.08, 0.2, noteHz(76 + i * 4), 0.3);
    } else if (style == "swap")
        noise(out, 0, seconds, 0.35, 0.2, rnd);
    else if (style == "swap_no")
        tone(out, 0, 0.14, noteHz(64), 0.3), tone(out, 0.12, 0.18, noteHz(59), 0.3);
    else if (style == "twinkle") {
        for (int i = 0; i < 4; ++i) tone(out, i * 0.07, 0.25, noteHz(84 + i * 3), 0.22, 8, 0.5);
    } else if (style == "bonus") {
        const int up[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) tone(out, i * 0.1, 0.3, noteHz(up[i]), 0.28);
    } else if (style == "card")
        noise(out, 0, seconds, 0.3, 0.5, rnd);
    else if (style == "chime")
        tone(out, 0, seconds, noteHz(88), 0.3, 4, 0.6), tone(out, 0.05, seconds - 0.05, noteHz(95), 0.15, 5);
    else if (style == "click")
        noise(out, 0, seconds, 0.5, 0.8, rnd), tone(out, 0, seconds, 1800, 0.15, 40);
    else if (style == "lock")
        tone(out, 0, 0.2, noteHz(45), 0.5, 12, 0.6), noise(out, 0.12, 0.12, 0.35, 0.9, rnd);
    else if (style == "select")
        tone(out, 0, seconds, noteHz(79), 0.3, 15);
    else if (style == "tick")
        tone(out, 0, seconds, noteHz(91), 0.25, 30, 0.2);
    else if (style == "buzz")
        sweep(out, 0, seconds, 220, 110, 0.3, true);
    else {
        std::fprintf(stderr, "artgen: no sound style \"%s\"\n", style.c_str());
        return {};
    }
    // Gentle limiting; the loops also fade at both ends so they join without a click.
    const bool loop = style.starts_with("music");
    for (size_t i = 0; i < out.size(); ++i) {
        // tanh keeps the sum inside -1 to 1 however many voices overlap, bending loud peaks
        // instead of cutting them flat.
        double v = std::tanh(out[i] * 1.2);
        if (loop) {
            // Distance to the nearer end in units of 441 samples (20 ms), so the first and last
            // samples are exactly zero.
            const double edge = std::min(i, out.size() - 1 - i) / (0.02 * kRate);
            v *= std::min(1.0, edge);
        }
        out[i] = static_cast<float>(v);
    }
    return out;
}

bool SoundSynth::writeWav(const std::string& path, const std::vector<float>& samples) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    // Shifting out the bytes gives WAV's little-endian order on any host.
    auto u32 = [&](uint32_t v) {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    // 36 counts the header bytes after this size field: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header.
    std::fwrite("RIFF", 1, 4, f), u32(36 + bytes), std::fwrite("WAVEfmt ", 1, 8, f);
    // Format chunk of 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per frame,
    // bits per sample.
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f), u32(bytes);
    for (float s : samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000))));
    // Closing flushes buffered data, so a failure at that point is reported too.
    const bool ok = std::fclose(f) == 0;
    return ok;
}

}  // namespace artgen
