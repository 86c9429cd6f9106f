/*
 * Writes small WAV files byte by byte and loads each one twice, through SDL_mixer's Mix_LoadWAV
 * and through SoundLoader::load, requiring equal lengths and equal bytes. The fixture opens the
 * mixer before each test, because Mix_LoadWAV converts to the format of the open device. Missing
 * and malformed files must give a null chunk and leave a message in SDL's error text.
 */
#include "platform/audio/SoundLoader.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/audio/MixerAudio.h"
#include "platform_sdl/support/TempFolder.h"

namespace {

using platform::SoundLoader;

void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first whatever the host's byte order: 0x7FFF in two bytes becomes FF 7F.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A full-scale square wave, a little apart in each channel: resampled, it rings past full scale,
// so that the conversion also clips.
std::string loudWav(int rate, int bits, int channels, int frames) {
    const int frameBytes = bits / 8 * channels;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own eight-byte start, so 36 header bytes and the samples
    // remain: one 16-bit mono frame gives 38.
    putLittleEndian(wav, 36 + frames * frameBytes, 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, channels, 2);
    putLittleEndian(wav, rate, 4);
    putLittleEndian(wav, rate * frameBytes, 4);
    putLittleEndian(wav, frameBytes, 2);
    putLittleEndian(wav, bits, 2);
    wav += "data";
    putLittleEndian(wav, frames * frameBytes, 4);
    for (int i = 0; i < frames; ++i) {
        for (int channel = 0; channel < channels; ++channel) {
            // The first channel flips every 7 frames and the second every 8, so at frame 7 they
            // differ and swapped channels would show.
            const bool high = (i / (7 + channel)) % 2 != 0;
            // 8-bit WAV samples are unsigned, 16-bit ones signed, so the low level is 0x00 in one
            // and near 0x8000 in the other.
            if (bits == 8)
                putLittleEndian(wav, high ? 0xFF : 0x00, 1);
            else
                putLittleEndian(wav, high ? 0x7FFF : 0x8000 + i % 300, 2);
        }
    }
    return wav;
}

class SoundLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. This must come before
        // the device is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = platform::MixerAudio::open({});
        ASSERT_TRUE(std::dynamic_pointer_cast<platform::MixerAudio>(audio)) << "no mixer on the dummy driver";
    }

    testing_support::TempFolder temp;
    std::shared_ptr<platform::AudioDevice> audio;  // keeps the mixer open
};

TEST_F(SoundLoaderTest, ConvertsToTheSameSamplesAsTheMixersOwnLoader) {
    struct Case {
        const char* what;
        int rate, bits, channels, frames;
    };
    // Several pieces where the file is long enough.
    const Case cases[] = {
        {"16-bit mono at 22 kHz, as the game's sounds", 22050, 16, 1, 3 * SoundLoader::kPieceFrames + 77},
        {"8-bit mono at 8 kHz", 8000, 8, 1, SoundLoader::kPieceFrames + 4001},
        {"16-bit stereo at 48 kHz, brought down", 48000, 16, 2, 3 * SoundLoader::kPieceFrames + 5},
        {"16-bit stereo at 44 kHz", 44100, 16, 2, SoundLoader::kPieceFrames + 9},
        {"the mixer's own format", 22050, 16, 2, 1001},
        {"one frame", 22050, 16, 1, 1},
        {"no samples", 22050, 16, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = (temp / "sound.wav").string();
        temp.writeFile("sound.wav", loudWav(c.rate, c.bits, c.channels, c.frames));
        Mix_Chunk* expected = Mix_LoadWAV(file.c_str());
        Mix_Chunk* loaded = SoundLoader::load(file);
        ASSERT_TRUE(expected);
        ASSERT_TRUE(loaded) << SDL_GetError();
        EXPECT_EQ(loaded->allocated, 1) << "the chunk frees its samples";
        // Fatal on a mismatch, so that the memcmp below stays inside both buffers.
        ASSERT_EQ(loaded->alen, expected->alen);
        EXPECT_EQ(std::memcmp(loaded->abuf, expected->abuf, loaded->alen), 0);
        Mix_FreeChunk(expected);
        Mix_FreeChunk(loaded);
    }
}

TEST_F(SoundLoaderTest, MissingAndBrokenFilesLoadNothingAndSayWhy) {
    temp.writeFile("noise.wav", "RIFF, but not a sound");
    temp.writeFile("short.wav", "RI");
    for (const char* name : {"missing.wav", "noise.wav", "short.wav"}) {
        SCOPED_TRACE(name);
        // Without this, a message left by the previous name would satisfy the error check below.
        SDL_ClearError();
        EXPECT_EQ(SoundLoader::load((temp / name).string()), nullptr);
        EXPECT_STRNE(SDL_GetError(), "");
    }
}

}  // namespace
