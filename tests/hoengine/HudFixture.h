#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/Constants.h"
#include "display/ArtFixture.h"
#include "display/Text.h"
#include "hoengine/PanelHo.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelData.h"

namespace testing_support {

// The game's art for the panels of a hidden-object scene, with helpers for their entries and
// for the controller whose choice they read.
class HudFixture : public ArtFixture {
protected:
    std::shared_ptr<PanelHo::EntryList> pictures(int n, int w = 60, int h = 40) {
        auto list = std::make_shared<PanelHo::EntryList>();
        for (int i = 0; i < n; ++i) {
            auto picture = platform::make<platform::Bitmap>(platform::PixelData::create(w, h));
            picture->name = "entry" + std::to_string(i);
            list->push_back(picture);
        }
        return list;
    }
    std::shared_ptr<PanelHo::EntryList> words(const std::vector<std::string>& labels) {
        auto list = std::make_shared<PanelHo::EntryList>();
        for (const auto& label : labels) list->push_back(platform::make<Text>(label, "_Call421", 24, 140));
        return list;
    }
    std::shared_ptr<PanelHo> panel(unsigned hoType, std::shared_ptr<PanelHo::EntryList> list) {
        auto made = platform::make<PanelHo>(hoType, std::move(list));
        h.stage().addChild(made);
        return made;
    }
    // A controller whose current choice is of this game type.
    void playing(const std::string& mode) {
        controller = platform::make<BaseController>();
        controller->gameConf().mode = mode;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) h.advance(1000);
    }

    std::shared_ptr<BaseController> controller;
};

}  // namespace testing_support
