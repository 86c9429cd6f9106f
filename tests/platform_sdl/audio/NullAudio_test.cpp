/*
 * Checks the arithmetic of playback and the silent device that answers for sounds without playing
 * them. PlaybackPosition::after works out, from the time elapsed, the start, the length and the
 * loops, where a sound is and whether it has ended. NullAudio reads the time from a callback,
 * records each play under its own channel and reports the position that play would have reached. A
 * sound whose length was not given with setSoundLength runs on until it is stopped.
 */
#include "platform/audio/NullAudio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/PlaybackPosition.h"
#include "platform/core/Runtime.h"

namespace {

using platform::AudioDevice;
using platform::NullAudio;
using platform::PlaybackPosition;

TEST(PlaybackPosition, FollowsStartLengthAndLoops) {
    struct Case {
        int64_t elapsed, start, length;
        int loops;
        int64_t position;
        bool finished;
    };
    // Later rounds run from the start position, not from 0. From 500 of 1000 a round takes 500 ms:
    // after 700 ms the second is 200 in, at 700, and after 1500 ms three rounds are over. The
    // endless row has rounds of 800 ms, and 123456 % 800 = 256 puts it at 456.
    for (const Case& c : {
             Case{0, 0, 1000, 1, 0, false},
             Case{400, 0, 1000, 1, 400, false},
             Case{1000, 0, 1000, 1, 1000, true},
             Case{999, 0, 1000, 0, 999, false},  // 0 plays once, like 1
             Case{300, 500, 1000, 1, 800, false},
             Case{500, 500, 1000, 1, 1000, true},
             Case{700, 500, 1000, 3, 700, false},  // second time round, back from 500
             Case{1500, 500, 1000, 3, 1000, true},
             Case{123456, 200, 1000, AudioDevice::kLoopForever, 200 + 123456 % 800, false},
             Case{5000, 300, 0, 1, 5300, false},   // length unknown: runs on
             Case{10, 2000, 1000, 1, 1000, true},  // start past the end
             Case{-50, 100, 1000, 1, 100, false},
         }) {
        SCOPED_TRACE(testing::Message()
                     << c.elapsed << " ms from " << c.start << " of " << c.length << " x" << c.loops);
        const auto at = PlaybackPosition::after(c.elapsed, c.start, c.length, c.loops);
        EXPECT_EQ(at.positionMs, c.position);
        EXPECT_EQ(at.finished, c.finished);
    }
    EXPECT_EQ(PlaybackPosition::clampVolume(2.0), 1.0);
    EXPECT_EQ(PlaybackPosition::clampVolume(-1.0), 0.0);
    // NaN compares false with everything, so a plain range check could let it through; it has to
    // come out as silence.
    EXPECT_EQ(PlaybackPosition::clampVolume(std::nan("")), 0.0);
}

class NullAudioTest : public ::testing::Test {
protected:
    platform::Runtime runtime;
    // Declared after runtime, whose clock the callback reads, so the fixture lets go of it first.
    std::shared_ptr<NullAudio> audio = platform::make<NullAudio>([this] { return runtime.clock().now(); });
};

TEST_F(NullAudioTest, RecordsEveryPlayOnItsOwnChannel) {
    runtime.clock().advance(100);
    const auto music = audio->play("music", 0.5, 1200, AudioDevice::kLoopForever);
    const auto click = audio->play("click");
    // Volume and start are both out of range; the record must show them as 1.0 and 0.
    const auto bell = audio->play("bell", 7.0, -20, 2);
    EXPECT_NE(music, AudioDevice::kNoChannel);
    EXPECT_NE(music, click);
    EXPECT_NE(click, bell);

    ASSERT_EQ(audio->plays().size(), 3u);
    const auto& first = audio->plays()[0];
    EXPECT_EQ(first.channel, music);
    EXPECT_EQ(first.sound, "music");
    EXPECT_EQ(first.volume, 0.5);
    EXPECT_EQ(first.startMs, 1200);
    EXPECT_EQ(first.loops, AudioDevice::kLoopForever);
    EXPECT_EQ(first.startedAt, 100);
    EXPECT_EQ(audio->plays()[2].volume, 1.0) << "volume is kept within 0..1";
    EXPECT_EQ(audio->plays()[2].startMs, 0);
    for (auto channel : {music, click, bell}) EXPECT_TRUE(audio->isPlaying(channel));

    audio->setVolume(click, 0.25);
    EXPECT_EQ(audio->find(click)->volume, 0.25);
    EXPECT_FALSE(audio->find(AudioDevice::kNoChannel));
    // find gives an empty result for a channel not handed out, so test it before reading through
    // it.
    EXPECT_FALSE(audio->find(99));
}

TEST_F(NullAudioTest, StopReturnsThePositionReachedOnTheClock) {
    const auto music = audio->play("music", 1.0, 1200);
    runtime.clock().advance(750);
    // 1200 at the start plus 750 on the clock; the 500 added after the stop must not count.
    EXPECT_EQ(audio->position(music), 1950);
    EXPECT_EQ(audio->stop(music), 1950);
    runtime.clock().advance(500);
    EXPECT_FALSE(audio->isPlaying(music));
    EXPECT_EQ(audio->stop(music), 1950) << "a second stop changes nothing";
    EXPECT_TRUE(audio->find(music)->stopped);
    EXPECT_EQ(audio->find(music)->stoppedAtMs, 1950);
    // A channel that was never handed out stops at 0 and is no error.
    EXPECT_EQ(audio->stop(12345), 0);
}

TEST_F(NullAudioTest, SoundsOfKnownLengthEndAndLoopLikeRealOnes) {
    audio->setSoundLength("jingle", 1000);
    const auto once = audio->play("jingle", 1.0, 200);
    const auto looped = audio->play("jingle", 1.0, 200, AudioDevice::kLoopForever);
    // From 200, 900 ms would reach 1100, past the end, so the single play is held at 1000. The
    // loop has rounds of 800 ms and is 100 into its second, at 300.
    runtime.clock().advance(900);
    EXPECT_FALSE(audio->isPlaying(once));
    EXPECT_EQ(audio->position(once), 1000);
    EXPECT_TRUE(audio->isPlaying(looped));
    EXPECT_EQ(audio->position(looped), 300);

    audio->stopAll();
    EXPECT_FALSE(audio->isPlaying(looped));
    EXPECT_EQ(audio->find(looped)->stoppedAtMs, 300);
}

}  // namespace
