#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "support/EventSpy.h"
#include "support/GameFixture.h"

namespace testing_support {

// The game's own art library, known by size only (no pixels are read), for screens, panels and
// effects that name the real symbols.
class ArtFixture : public GameFixture {
protected:
    ArtFixture() {
        EXPECT_TRUE(
            h.runtime().library().loadManifest(std::string(GLOAMHALL_ASSETS_DIR) + "/library/manifest.json"));
    }
    platform::Random& random() { return h.runtime().random(); }
    std::shared_ptr<TimeManager> clock() { return TimeManager::getInstance(); }

    EventSpy bus{
        EventManager::instance(), {CustomEvents::BUTTON_CLICKED, CustomEvents::TIME_END}, &h.clock()};
};

}  // namespace testing_support
