#include "core/Sounds.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/audio/NullAudio.h"
#include "support/GameFixture.h"

namespace {

class SoundsTest : public testing_support::GameFixture {
protected:
    platform::NullAudio& audio() { return static_cast<platform::NullAudio&>(h.runtime().audio()); }
    const platform::NullAudio::Play& last() { return audio().plays().back(); }
};

TEST_F(SoundsTest, RegistersFifteenSoundsAndStartsTheMenuMusic) {
    Sounds::addSoundsToLibrary();
    auto registry = Sounds::_sound();
    ASSERT_EQ(registry->entries().size(), 15u);
    EXPECT_EQ(registry->entry("takeitem")->sound, "strzal");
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
    ASSERT_GE(plays.size(), 3u);
    EXPECT_TRUE(audio().isPlaying(plays[plays.size() - 1].channel));
    EXPECT_TRUE(audio().isPlaying(plays[plays.size() - 2].channel));

    h.advance(4000);
    EventManager::instance().post(CustomEvents::GAME_PAUSING);
    EXPECT_EQ(registry->entry("muzaMenu")->position, 4000);
    h.advance(10'000);
    EventManager::instance().post(CustomEvents::GAME_RESUMED);
    EXPECT_EQ(last().sound, "muzaMenu");
    EXPECT_EQ(last().startMs, 4000);  // not from the start
}

TEST_F(SoundsTest, MusicOffStaysSilentThroughResume) {
    Sounds::addSoundsToLibrary();
    Constants::IS_SOUND = false;
    Sounds::stopSounds();
    const auto before = audio().plays().size();
    EventManager::instance().post(CustomEvents::GAME_RESUMED);
    EXPECT_EQ(audio().plays().size(), before);
    Sounds::_sound()->playSound("nothing");  // an unknown name is ignored
    EXPECT_EQ(audio().plays().size(), before);
}

TEST(SoundManager, OnlyGetInstanceBuildsOne) {
    testing_support::HeadlessStage h;
    EXPECT_THROW(SoundManager direct, std::logic_error);
    EXPECT_EQ(SoundManager::getInstance(), SoundManager::getInstance());
}

}  // namespace
