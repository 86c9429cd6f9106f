#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "platform/files/AssetFiles.h"
#include "support/HeadlessStage.h"

namespace testing_support {

// A headless stage with a fresh player record and launch values, for game tests. Files are read
// from the game's own assets folder.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        h.runtime().setAssets(
            platform::make<platform::AssetFiles>(GLOAMHALL_ASSETS_DIR, h.runtime().queuePtr()));
        Constants::resetRunValues();
        info = std::make_shared<GameInfo>();
        GameManager::instance().setGameInfo(info);
    }
    ~GameFixture() override { Constants::resetRunValues(); }

    HeadlessStage h;
    std::shared_ptr<GameInfo> info;
};

}  // namespace testing_support
