#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "support/HeadlessStage.h"

namespace testing_support {

// A headless stage with a fresh player record and launch values, for game tests.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        Constants::resetRunValues();
        info = std::make_shared<GameInfo>();
        GameManager::instance().setGameInfo(info);
    }
    ~GameFixture() override { Constants::resetRunValues(); }

    HeadlessStage h;
    std::shared_ptr<GameInfo> info;
};

}  // namespace testing_support
