/*
 * Runs MixerAudio on WAV files written to a temporary folder, with a fake clock the tests move by
 * hand. Positions follow that clock and not the sound driver, so they can be checked to the
 * millisecond. MixerAudioAheadTest also takes over the job runner and collects the decoding work,
 * so a test decides when it runs. Further tests check that open gives a NullAudio when a mixer is
 * already open or no sound device can be had.
 */
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/NullAudio.h"
#include "platform_sdl/support/TempFolder.h"

namespace {

using platform::AudioDevice;
using platform::MixerAudio;

// With one byte a sample, bytes and samples are the same number: 4 seconds make 32000, 40 seconds
// 320000.
constexpr int kRate = 8000;
constexpr int kSeconds = 4;
constexpr int kMusicSeconds = 40;  // a file long enough to be streamed

// Appends the low bytes of value, lowest first, as WAV headers store them: 8000 (0x1F40) in 4
// bytes gives 40 1F 00 00.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A few seconds of an 8-bit mono square wave: small, and long enough to still play while we look.
std::string squareWaveWav(int seconds = kSeconds) {
    const uint32_t samples = kRate * seconds;
    std::string wav = "RIFF";
    // This size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header make 36, then the samples.
    putLittleEndian(wav, 36 + samples, 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, 1, 2);  // mono
    putLittleEndian(wav, kRate, 4);
    putLittleEndian(wav, kRate, 4);  // bytes per second
    putLittleEndian(wav, 1, 2);
    putLittleEndian(wav, 8, 2);
    wav += "data";
    putLittleEndian(wav, samples, 4);
    // Each level lasts 20 samples, so a wave takes 40, or 200 Hz at this rate. 8-bit WAV samples
    // are unsigned around 0x80, and the two levels lie 0x20 to either side.
    for (uint32_t i = 0; i < samples; ++i) wav += static_cast<char>((i / 20) % 2 ? 0xA0 : 0x60);
    return wav;
}

// Gives each test its own files, clock and mixer. The callbacks passed to open read temp and
// fakeNow, so those are declared before audio and mixer and are destroyed after them.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 0 keeps a driver already set in the environment. This has to come before open, since
        // SDL reads the variable when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        temp.writeFile("tone.wav", squareWaveWav());
        temp.writeFile("noise.wav", "RIFF, but not a sound");
        temp.writeFile("music.wav", squareWaveWav(kMusicSeconds));
        audio = MixerAudio::open(
            [this](const std::string& name) {
                // noise resolves to a file that does not decode, while an unknown name resolves to
                // an empty path; BadSoundsAreLoggedAndPlayNothing needs both failures.
                if (name == "tone" || name == "noise" || name == "music") return (temp / (name + ".wav")).string();
                return std::string();
            },
            [this] { return fakeNow; }, runAhead);
        // open may give back a NullAudio, so the cast tells which device came.
        mixer = std::dynamic_pointer_cast<MixerAudio>(audio);
        ASSERT_TRUE(mixer) << "the mixer did not open on the dummy driver";
    }

    testing_support::TempFolder temp;
    int64_t fakeNow = 10000;
    MixerAudio::JobRunner runAhead;  // the mixer's own worker when empty
    std::shared_ptr<AudioDevice> audio;
    std::shared_ptr<MixerAudio> mixer;
};

TEST_F(MixerAudioTest, PlaysSeveralSoundsAtOnceAndStopsThemWhereTheyGot) {
    const auto first = audio->play("tone", 0.8);
    const auto second = audio->play("tone", 0.3, 1500);
    ASSERT_NE(first, AudioDevice::kNoChannel);
    ASSERT_NE(second, AudioDevice::kNoChannel);
    EXPECT_NE(first, second);
    EXPECT_NEAR(mixer->soundLength("tone"), kSeconds * 1000, 2);
    EXPECT_TRUE(audio->isPlaying(first));
    EXPECT_TRUE(audio->isPlaying(second));

    fakeNow += 250;
    EXPECT_EQ(audio->position(first), 250);
    audio->setVolume(second, 0.9);
    // 1500 at the start plus 250 on the clock.
    EXPECT_EQ(audio->stop(second), 1750);
    EXPECT_FALSE(audio->isPlaying(second));
    EXPECT_TRUE(audio->isPlaying(first));
    // A stopped channel keeps its position, so stopping it again gives the same answer.
    EXPECT_EQ(audio->stop(second), 1750);

    audio->stopAll();
    EXPECT_FALSE(audio->isPlaying(first));
    EXPECT_EQ(audio->position(first), 250);
}

TEST_F(MixerAudioTest, LongSoundsStreamAndPlayDecodedWhenTheStreamCannotTakeThem) {
    // If kStreamBytes rose above these 320000 bytes, the track would no longer count as long and
    // the test would miss streaming.
    static_assert(kRate * kMusicSeconds >= MixerAudio::kStreamBytes);
    const auto streamed = audio->play("music", 0.5, 0, AudioDevice::kLoopForever);
    ASSERT_NE(streamed, AudioDevice::kNoChannel);
    EXPECT_NEAR(mixer->soundLength("music"), kMusicSeconds * 1000, 2);
    // The stream is taken, and a start past the beginning is not one a stream loops back to.
    const auto second = audio->play("music", 0.5);
    const auto resumed = audio->play("music", 1.0, 2000, AudioDevice::kLoopForever);
    ASSERT_NE(second, AudioDevice::kNoChannel);
    ASSERT_NE(resumed, AudioDevice::kNoChannel);
    for (auto channel : {streamed, second, resumed}) EXPECT_TRUE(audio->isPlaying(channel));
    // One whole round of 40000 ms and 300 more, which puts the looping stream back at 300.
    fakeNow += kMusicSeconds * 1000 + 300;
    EXPECT_EQ(audio->position(streamed), 300);
    audio->setVolume(streamed, 0.2);
    EXPECT_EQ(audio->stop(streamed), 300);
    EXPECT_FALSE(audio->isPlaying(streamed));
    EXPECT_TRUE(audio->isPlaying(resumed));
    // The stream is free again.
    const auto again = audio->play("music");
    EXPECT_TRUE(audio->isPlaying(again));
    audio->stopAll();
    EXPECT_FALSE(audio->isPlaying(again));
}

TEST_F(MixerAudioTest, LoopsComeBackToTheStartPosition) {
    const auto looped = audio->play("tone", 1.0, 1000, AudioDevice::kLoopForever);
    ASSERT_NE(looped, AudioDevice::kNoChannel);
    // A loop returns to 1000, not 0, so a round takes 4000 - 1000 = 3000 ms; after 3400 ms the
    // sound is 400 into its second round, at 1400.
    const int64_t span = mixer->soundLength("tone") - 1000;
    fakeNow += span + 400;
    EXPECT_EQ(audio->position(looped), 1400);
    EXPECT_TRUE(audio->isPlaying(looped));
}

// The worker's jobs, run when the test says.
class MixerAudioAheadTest : public MixerAudioTest {
protected:
    MixerAudioAheadTest() {
        // Set in the constructor because SetUp, which runs after it, hands runAhead to open.
        runAhead = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    }
    // Runs the collected jobs on a second thread, as a worker would, but joins it before
    // returning, so the decoding is done when the test goes on.
    void runJobsOffThread() {
        std::thread worker([this] {
            for (auto& job : jobs) job();
        });
        worker.join();
        jobs.clear();
    }
    std::vector<std::function<void()>> jobs;
};

TEST_F(MixerAudioAheadTest, AStoppedStreamPlaysOnFromItsPositionWithSamplesDecodedAhead) {
    const auto streamed = audio->play("music", 0.5, 0, AudioDevice::kLoopForever);
    ASSERT_NE(streamed, AudioDevice::kNoChannel);
    fakeNow += 2500;
    EXPECT_EQ(audio->stop(streamed), 2500);
    ASSERT_EQ(jobs.size(), 1u) << "the track is decoded ahead once it stops midway";
    runJobsOffThread();
    // Playing on needs no file any more: its samples were decoded off the game thread.
    std::filesystem::remove(temp / "music.wav");
    const auto resumed = audio->play("music", 0.5, 2500, AudioDevice::kLoopForever);
    ASSERT_NE(resumed, AudioDevice::kNoChannel);
    EXPECT_TRUE(audio->isPlaying(resumed));
    // A round from 2500 takes 37500 ms. The clock moves 37600, so the play is 100 past its return
    // to 2500.
    fakeNow += mixer->soundLength("music") - 2500 + 100;
    EXPECT_EQ(audio->position(resumed), 2600) << "it loops back to where it went on from";
    fakeNow += 400;
    EXPECT_EQ(audio->stop(resumed), 3000);
    // Its samples went with the play, and are decoded ahead again for the next time.
    ASSERT_EQ(jobs.size(), 1u);
    // The file is back only while the job decodes it, so the next play can succeed only on samples
    // decoded ahead.
    temp.writeFile("music.wav", squareWaveWav(kMusicSeconds));
    runJobsOffThread();
    std::filesystem::remove(temp / "music.wav");
    const auto again = audio->play("music", 0.5, 3000, AudioDevice::kLoopForever);
    EXPECT_TRUE(audio->isPlaying(again));
}

TEST_F(MixerAudioAheadTest, APlayBeforeTheWorkerGetsToItDecodesAtOnce) {
    const auto streamed = audio->play("music", 0.5, 0, AudioDevice::kLoopForever);
    fakeNow += 1000;
    audio->stop(streamed);
    // The job still waits in jobs, so this play cannot count on samples decoded ahead.
    const auto resumed = audio->play("music", 0.5, 1000, AudioDevice::kLoopForever);
    EXPECT_TRUE(audio->isPlaying(resumed));
    runJobsOffThread();  // finds its decode taken and leaves it
    EXPECT_TRUE(audio->isPlaying(resumed));
    // The clock has not moved since the play began, so the position is still its start.
    EXPECT_EQ(audio->stop(resumed), 1000);
}

TEST_F(MixerAudioTest, OpensMoreChannelsWhenAllAreBusy) {
    std::vector<AudioDevice::ChannelId> channels;
    // The clock stands still and nothing is stopped, so all forty plays overlap.
    for (int i = 0; i < 40; ++i) channels.push_back(audio->play("tone", 0.1));
    for (auto channel : channels) {
        ASSERT_NE(channel, AudioDevice::kNoChannel);
        EXPECT_TRUE(audio->isPlaying(channel));
    }
    EXPECT_EQ(audio->stop(channels[0]), 0);
    EXPECT_TRUE(audio->isPlaying(channels[39]));
}

TEST_F(MixerAudioTest, BadSoundsAreLoggedAndPlayNothing) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio->play("no such sound"), AudioDevice::kNoChannel);
    EXPECT_EQ(audio->play("noise"), AudioDevice::kNoChannel);
    // Repeated so that the check on the log below can catch a second report.
    EXPECT_EQ(audio->play("noise"), AudioDevice::kNoChannel);
    // The start lies far beyond the 4000 ms the tone lasts.
    EXPECT_EQ(audio->play("tone", 1.0, 60000), AudioDevice::kNoChannel);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("no such sound"), std::string::npos);
    EXPECT_EQ(logged.find("noise"), logged.rfind("noise")) << "a bad file is reported once";
    EXPECT_EQ(audio->stop(AudioDevice::kNoChannel), 0);
    EXPECT_FALSE(audio->isPlaying(AudioDevice::kNoChannel));
}

TEST_F(MixerAudioTest, ASecondOpenGetsTheNullDevice) {
    testing::internal::CaptureStderr();
    // The fixture's mixer is still open at this point, which is what makes this second open fall
    // back.
    auto another = MixerAudio::open({});
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::NullAudio>(another));
}

TEST(MixerAudio, FallsBackToTheNullDeviceWithoutASoundDevice) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the setenv below may invalidate the pointer getenv gave.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    auto audio = MixerAudio::open({});
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    // Restored before the ASSERT, which leaves the test when it fails. SetUp does not overwrite a
    // driver that is set, so a leftover bad name would reach later fixtures.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(std::dynamic_pointer_cast<platform::NullAudio>(audio));
    // The null device hands out a real channel even for a name it has never heard of.
    EXPECT_NE(audio->play("anything"), AudioDevice::kNoChannel);
}

}  // namespace
