#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/Language_data.h"
#include "core/TimeManager.h"
#include "platform_sdl/support/QueueWait.h"
#include "support/EventSpy.h"
#include "support/GameFixture.h"

namespace testing_support {

// The fixture art and the shipped texts in Turkish, whose capitals (dotted and dotless i) show
// that labels are upper-cased by the language's rules.
class DisplayFixture : public GameFixture {
protected:
    DisplayFixture() {
        EXPECT_TRUE(
            h.runtime().library().loadManifest(std::string(GLOAMHALL_TEST_DATA) + "/fixture_manifest.json"));
        bool ready = false;
        texts = platform::make<Language_data>([&ready] { ready = true; }, "tr");
        EXPECT_TRUE(drainUntil(h.runtime().queue(), [&ready] { return ready; }));
    }

    std::shared_ptr<TimeManager> clock() { return TimeManager::getInstance(); }
    // Seconds of the level clock, one tick each.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) h.advance(1000);
    }

    std::shared_ptr<Language_data> texts;
    EventSpy bus{
        EventManager::instance(), {CustomEvents::BUTTON_CLICKED, CustomEvents::TIME_END}, &h.clock()};
};

}  // namespace testing_support
