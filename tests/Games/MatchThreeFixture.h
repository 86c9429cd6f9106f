#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Games/MatchThree/DataManager.h"
#include "Games/MatchThree/Grid.h"
#include "Games/MatchThree/Place.h"
#include "Games/MatchThree/BaseGem.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "support/EventSpy.h"
#include "support/GameFixture.h"

namespace testing_support {

// The game's art and the shipped level file loaded, files read at once, the sounds registered:
// boards of given colours are laid on the stage where the scene puts them and swiped at stage
// points as a player would.
class MatchThreeFixture : public GameFixture {
protected:
    static constexpr double kBoardX = 365, kBoardY = 57;

    MatchThreeFixture() {
        EXPECT_TRUE(
            h.runtime().library().loadManifest(std::string(GLOAMHALL_ASSETS_DIR) + "/library/manifest.json"));
        h.runtime().assets()->setSynchronous(true);
        Sounds::addSoundsToLibrary();
        EXPECT_TRUE(loadLevelFile());
    }

    // Loads the level file through the data manager; true once INITED came.
    bool loadLevelFile() {
        bool inited = false;
        auto data = DataManager::instance();
        auto id = data->listen(CustomEvents::INITED, [&inited](platform::Event&) { inited = true; });
        data->loadSceneJson(DataManager::kLevelFile);
        for (int i = 0; i < 40 && !inited; ++i) h.advanceFrames(1);
        data->unlisten(CustomEvents::INITED, id);
        return inited;
    }

    // Seven rows of eight letters: b(lue) g(reen) p(urple) r(ed) y(ellow).
    static Grid::Colours colours(const std::vector<std::string>& rows) {
        Grid::Colours out;
        for (const auto& row : rows)
            for (char letter : row) out.push_back(colourName(letter));
        return out;
    }
    static std::string colourName(char letter) {
        switch (letter) {
            case 'b': return "blue";
            case 'g': return "green";
            case 'p': return "purple";
            case 'r': return "red";
            case 'y': return "yellow";
        }
        return {};
    }
    // The random draws that give these colours to the next gems made, in order.
    static std::vector<double> draws(const std::string& letters) {
        const std::string order = "bgpry";  // the level file's gem order
        std::vector<double> out;
        for (char letter : letters) out.push_back((double(order.find(letter)) + 0.5) / 5);
        return out;
    }
    void nextGems(const std::string& letters) { h.runtime().random().script(draws(letters)); }

    std::shared_ptr<Grid> board(const std::vector<std::string>& rows) {
        auto grid = platform::make<Grid>(colours(rows));
        grid->setPosition(kBoardX, kBoardY);
        h.stage().addChild(grid);
        return grid;
    }

    // The colours the board holds now, as letters; '.' for a cell without a gem.
    static std::vector<std::string> letters(const Grid& grid) {
        std::vector<std::string> rows;
        for (unsigned r = 0; r < Constants::ROW_COUNT; ++r) {
            std::string row;
            for (unsigned c = 0; c < Constants::COL_COUNT; ++c) {
                const auto& gem = grid.place(r, c)->gem();
                row += gem ? gem->type().substr(0, 1) : ".";
            }
            rows.push_back(row);
        }
        return rows;
    }

    static platform::Point cellOnStage(unsigned row, unsigned col) {
        const auto p = Grid::cellPoint(row, col);
        return {kBoardX + p.x, kBoardY + p.y};
    }
    // A press on the cell, one move by (dx, dy), a release there.
    void swipe(unsigned row, unsigned col, double dx, double dy) {
        const auto at = cellOnStage(row, col);
        h.press(at.x, at.y);
        h.move(at.x + dx, at.y + dy);
        h.release(at.x + dx, at.y + dy);
    }
    void swipe(unsigned row, unsigned col, const std::string& direction) {
        const double d = 30;
        swipe(row, col, direction == "right" ? d : direction == "left" ? -d : 0,
              direction == "down" ? d : direction == "up" ? -d : 0);
    }
    // Long enough for any cascade to settle.
    void settle() { h.advance(20000); }

    platform::NullAudio& audio() { return static_cast<platform::NullAudio&>(h.runtime().audio()); }
    std::size_t played(const std::string& sound) {
        std::size_t n = 0;
        for (const auto& play : audio().plays()) n += play.sound == sound ? 1 : 0;
        return n;
    }
};

}  // namespace testing_support
