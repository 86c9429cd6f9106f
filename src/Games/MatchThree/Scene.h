#pragma once
#include <memory>
#include <string>

#include "Games/MatchThree/AbstractSceneView.h"
#include "Games/MatchThree/Grid.h"

class BaseGem;
class MathTutorial;

// A match-three level with its board: every wave of the board is counted towards the goals and
// runs the specials (a line of exactly four of one colour leaves an arrow on one of its cells, five
// or more a cross; a removed gem carrying one adds its lines to the wave). When the goals are met
// a faint cover stops all input while the last cascade settles; then the screen fades to black and
// the level is won.
class Scene : public AbstractSceneView {
public:
    static constexpr double kBoardX = 365, kBoardY = 57;
    static constexpr double kCoverAlpha = 0.1;
    static constexpr int64_t kFadeDelayMs = 500, kFadeMs = 1500;
    static constexpr double kWaveVolume = 0.5;

    using AbstractSceneView::AbstractSceneView;
    ~Scene() override;
    void destroy() override;

    const std::shared_ptr<Grid>& grid() const { return _grid; }
    const std::shared_ptr<platform::Sprite>& blackScreen() const { return _blackScreen; }
    const std::shared_ptr<MathTutorial>& matchTut() const { return _matchTut; }

    // The rules of the specials, on one list of a wave.
    void checkSpecial(const Grid::Run& list);
    std::shared_ptr<Place> getMovedGem(const Grid::Run& list) const;
    static unsigned checkSameType(const Grid::Run& list);
    static std::shared_ptr<BaseGem> isSpecial(const Grid::Run& list);
    Grid::Run getVec2BombDestroy(const BaseGem& gem, const std::string& state) const;

protected:
    void addGrid() override;

    std::shared_ptr<Grid> _grid;
    std::shared_ptr<platform::Sprite> _blackScreen;
    std::shared_ptr<MathTutorial> _matchTut;

private:
    void onGemsDestroy(CustomEvents& e);
    void finishGame(CustomEvents& e);
    void showCover();
    Grid::Run diagonal(int row, int col, bool rising) const;
};
