#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/CustomEvents.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"

class BaseGem;
class Place;
namespace platform {
class Tween;
}

// The match-three board: 7 rows of 8 cells. A swipe swaps a gem with its neighbour; a swap that
// lines up three or more of one colour stands and starts a cascade, any other goes back. Every
// wave of a cascade is posted as DESTROY_GEMS (the payload, a Runs*, is the board's own run list:
// listeners may append lines before the gems go), then the gems of every listed cell vanish, the
// gems above fall, new ones fall in from above, and 0.56 s later the board scans again; when a
// scan finds nothing the board arms every gem and posts DESTROYING_GEMS_FINISHED. The first fill
// holds no run; the board never checks that a move is left.
class Grid : public platform::Sprite {
public:
    using Run = std::vector<std::shared_ptr<Place>>;
    using Runs = std::vector<Run>;
    // Row-major colour names, for a board of given gems (kept as given, runs and all); empty for
    // random ones.
    using Colours = std::vector<std::string>;

    static constexpr int64_t kSwapMs = 400;
    static constexpr int64_t kDropDelayMs = 50;
    static constexpr int64_t kRescanMs = 560;
    static constexpr double kNoSwapVolume = 0.5;

    explicit Grid(Colours colours = {});
    ~Grid() override;
    void init() override;

    std::vector<std::vector<std::shared_ptr<Place>>>& placesVector() { return _placesVector; }
    const std::shared_ptr<Place>& place(unsigned row, unsigned col) const { return _placesVector[row][col]; }
    // A swap, its return or a cascade is under way.
    bool busy() const { return _isChange; }
    // The runs of the latest scan.
    const Runs& runs() const { return _mathGemsVec; }
    // The cell's point in the board's space.
    static platform::Point cellPoint(unsigned row, unsigned col);

    // Every run of the board: columns 0-7 first, then rows 0-6.
    Runs scanAll() const;
    void destroy();
    bool destroyed() const { return _destroyed; }

private:
    void checkMatches();
    void listenTo(const std::shared_ptr<BaseGem>& gem);
    void onGemMoved(CustomEvents& e);
    void changeGems(const std::shared_ptr<Place>& first, const std::shared_ptr<Place>& second);
    void changeComplete();
    void goBackComplete();
    void checkLine(const std::vector<std::shared_ptr<Place>>& line, Runs& into) const;
    std::vector<std::shared_ptr<Place>> rowLine(unsigned row) const;
    std::vector<std::shared_ptr<Place>> colLine(unsigned col) const;
    void destroyMatchGems();
    void dropColumn(unsigned col);
    void dropGem(const std::shared_ptr<BaseGem>& gem, const std::shared_ptr<Place>& target);
    void checkAllGrid();
    void addGemsListeners();
    void removeGemsListeners();
    // Moves a gem from where it is shown to a point of its parent cell's space.
    std::shared_ptr<platform::Tween> moveGem(const std::shared_ptr<BaseGem>& gem, platform::Point to, int64_t ms,
                                             int64_t delayMs, bool bounce, std::function<void()> done);

    Colours _colours;
    std::vector<std::vector<std::shared_ptr<Place>>> _placesVector;
    Runs _mathGemsVec;
    bool _isChange = false;
    std::shared_ptr<Place> _swapFirst, _swapSecond;
    std::shared_ptr<BaseGem> _tempGem1, _tempGem2;
    unsigned _swapMoves = 0;  // of the two gems of a swap, those still on their way
    std::shared_ptr<platform::Tween> _rescan;
    bool _destroyed = false;
};
