/*
 * Checks the sound registry against an audio device that only records what it is asked to play.
 * addSoundsToLibrary comes first, as it fills the registry and starts the menu music. After that
 * the tests play and stop sounds by registry name, move the clock, and post the pause and resume
 * events that store a position and start again from it.
 */
#include "core/Sounds.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/audio/NullAudio.h"
#include "support/GameFixture.h"

namespace {

class SoundsTest : public testing_support::GameFixture {
protected:
    platform::NullAudio& audio() { return static_cast<platform::NullAudio&>(h.runtime().audio()); }
    // Needs at least one playback, since back on an empty list is undefined.
    const platform::NullAudio::Play& last() { return audio().plays().back(); }
};

TEST_F(SoundsTest, RegistersFifteenSoundsAndStartsTheMenuMusic) {
    Sounds::addSoundsToLibrary();
    auto registry = Sounds::_sound();
    ASSERT_EQ(registry->entries().size(), 15u);
    EXPECT_EQ(registry->entry("takeitem")->sound, "strzal");
    // The sound comes first and the registry name second. The name click is taken, so the call
    // returns false and the entry still plays click, not other.
    EXPECT_FALSE(registry->addLibrarySound("other", "click"));  // the first stays
    EXPECT_EQ(registry->entry("click")->sound, "click");
    EXPECT_EQ(last().sound, "muzaMenu");
    EXPECT_DOUBLE_EQ(last().volume, 0.3);
    EXPECT_EQ(Sounds::_currentMuza(), "muzaMenu");
}

TEST_F(SoundsTest, EffectsOverlapAndMusicGoesOnWhereItStopped) {
    Sounds::addSoundsToLibrary();
    auto registry = Sounds::_sound();
    registry->playSound("click");
    registry->playSound("click");
    const auto& plays = audio().plays();
    // The menu music and two clicks make at least three playbacks; the last two are the clicks.
    ASSERT_GE(plays.size(), 3u);
    EXPECT_TRUE(audio().isPlaying(plays[plays.size() - 1].channel));
    EXPECT_TRUE(audio().isPlaying(plays[plays.size() - 2].channel));

    h.advance(4000);
    EventManager::instance().post(CustomEvents::GAME_PAUSING);
    EXPECT_EQ(registry->entry("muzaMenu")->position, 4000);
    // Ten seconds of pause must not count: the music goes on at 4000 ms, not at 14000.
    h.advance(10'000);
    EventManager::instance().post(CustomEvents::GAME_RESUMED);
    EXPECT_EQ(last().sound, "muzaMenu");
    EXPECT_EQ(last().startMs, 4000);  // not from the start
}

TEST_F(SoundsTest, AStopEndsEveryPlaybackOfItsSound) {
    Sounds::addSoundsToLibrary();
    auto registry = Sounds::_sound();
    auto playingCount = [this](const std::string& sound) {
        int n = 0;
        // The list keeps finished playbacks too, so a match on the sound's name is counted only
        // while its channel is still playing.
        for (const auto& p : audio().plays()) n += p.sound == sound && audio().isPlaying(p.channel);
        return n;
    };
    registry->playSound("takeitem", 0.5);
    registry->playSound("takeitem", 0.5);
    registry->playSound("takeitem", 0.5);
    ASSERT_EQ(playingCount("strzal"), 3);
    registry->stopSound("takeitem");
    EXPECT_EQ(playingCount("strzal"), 0);

    // A resume heard twice starts the music twice; the next pause silences both.
    EventManager::instance().post(CustomEvents::GAME_PAUSING);
    EventManager::instance().post(CustomEvents::GAME_RESUMED);
    EventManager::instance().post(CustomEvents::GAME_RESUMED);
    ASSERT_EQ(playingCount("muzaMenu"), 2);
    EventManager::instance().post(CustomEvents::GAME_PAUSING);
    EXPECT_EQ(playingCount("muzaMenu"), 0);
}

TEST_F(SoundsTest, AFinishedEffectStartsOverAndALoopGoesOnWithinTheTrack) {
    audio().setSoundLength("strzal", 300);
    audio().setSoundLength("muzaMenu", 3000);
    Sounds::addSoundsToLibrary();
    auto registry = Sounds::_sound();
    registry->playSound("takeitem", 0.5);
    // 7500 ms is two full rounds of the 3000 ms track plus 1500, so the position stored is 1500.
    // The 300 ms effect has ended, so its position returns to 0.
    h.advance(7500);  // the item sound is long over; the menu music is in its third round
    EventManager::instance().post(CustomEvents::GAME_PAUSING);
    EXPECT_EQ(registry->entry("takeitem")->position, 0);
    EXPECT_EQ(registry->entry("muzaMenu")->position, 1500);
    // A second stop finds nothing playing and must not overwrite the stored 1500, or the music
    // would start at the wrong place afterwards.
    Sounds::stopSounds();  // stopped again (the exit): each keeps its place
    EXPECT_EQ(registry->entry("muzaMenu")->position, 1500);

    registry->playSound("takeitem", 0.5);
    EXPECT_EQ(last().sound, "strzal");
    EXPECT_EQ(last().startMs, 0);  // heard from its start, not silent at its end
    EventManager::instance().post(CustomEvents::GAME_RESUMED);
    EXPECT_EQ(last().sound, "muzaMenu");
    EXPECT_EQ(last().startMs, 1500);
}

TEST_F(SoundsTest, MusicOffStaysSilentThroughResume) {
    Sounds::addSoundsToLibrary();
    Constants::IS_SOUND = false;
    Sounds::stopSounds();
    // Counted after the stop, so any playback started by the resume would raise the number.
    const auto before = audio().plays().size();
    EventManager::instance().post(CustomEvents::GAME_RESUMED);
    EXPECT_EQ(audio().plays().size(), before);
    Sounds::_sound()->playSound("nothing");  // an unknown name is ignored
    EXPECT_EQ(audio().plays().size(), before);
}

TEST(SoundManager, OnlyGetInstanceBuildsOne) {
    testing_support::HeadlessStage h;
    // The constructor itself throws when called directly, so a second registry beside the shared
    // one cannot come about by accident.
    EXPECT_THROW(SoundManager direct, std::logic_error);
    EXPECT_EQ(SoundManager::getInstance(), SoundManager::getInstance());
}

}  // namespace
