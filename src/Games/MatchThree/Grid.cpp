/*
 * Carries a turn from a swipe to a still board, mostly through tween callbacks. A gem's GEM_MOVED
 * event leads to changeGems, and when both gems have arrived changeComplete either sends them back
 * or starts destroyMatchGems. That clears the runs, drops the columns and schedules checkAllGrid,
 * which calls it again until a scan finds nothing. _isChange is set from the start of a swap until
 * goBackComplete or checkAllGrid ends it, and _mathGemsVec carries the runs from one step to the
 * next. Callbacks can come late, so they test _destroyed before they touch the cells.
 */
#include "Games/MatchThree/Grid.h"

#include <algorithm>

#include "Games/MatchThree/Gem.h"
#include "Games/MatchThree/Place.h"
#include "core/Constants.h"
#include "core/SoundManager.h"
#include "core/Sounds.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {
constexpr unsigned kRows = Constants::ROW_COUNT;
constexpr unsigned kCols = Constants::COL_COUNT;
constexpr int64_t kDropMs = int64_t(Constants::DROP_TIME * 1000);

platform::TweenManager& tweens() { return platform::Runtime::current().tweens(); }

bool sameColour(const Place& a, const Place& b) {
    // A cell without a gem, or whose gem has no type name, matches nothing, not even another such
    // cell.
    return a.gem() && b.gem() && !a.gem()->type().empty() && a.gem()->type() == b.gem()->type();
}
}  // namespace

Grid::Grid(Colours colours) : _colours(std::move(colours)) {}

Grid::~Grid() = default;

platform::Point Grid::cellPoint(unsigned row, unsigned col) {
    return {double(col) * Constants::MAX_GEM_WIDTH, double(row) * Constants::MAX_GEM_HEIGHT};
}

void Grid::init() {
    _placesVector.assign(kRows, {});
    for (unsigned r = 0; r < kRows; ++r) {
        for (unsigned c = 0; c < kCols; ++c) {
            const std::size_t i = std::size_t(r) * kCols + c;
            // Colours are read row by row: with 8 columns, row 2, column 3 takes entry 2 * 8 + 3 =
            // 19. Cells past the end of a short list get an empty name.
            auto place = Place::create(r, c, i < _colours.size() ? _colours[i] : std::string());
            const auto point = cellPoint(r, c);
            place->setPosition(point.x, point.y);
            addChild(place);
            place->gem()->addListener();
            listenTo(place->gem());
            _placesVector[r].push_back(std::move(place));
        }
    }
    if (_colours.empty()) checkMatches();  // a board of given colours is left as given
}

void Grid::checkMatches() {
    // New colours can line up with their neighbours, so the whole board is scanned again after
    // each round, until a scan comes back empty.
    for (_mathGemsVec = scanAll(); !_mathGemsVec.empty(); _mathGemsVec = scanAll()) {
        for (const auto& run : _mathGemsVec) {
            for (const auto& place : run) place->gem()->generateRandomGem();
        }
    }
}

void Grid::listenTo(const std::shared_ptr<BaseGem>& gem) {
    gem->listen(CustomEvents::GEM_MOVED, this, &Grid::onGemMoved);
}

// ---- Swipes and swaps -------------------------------------------------------------------------

void Grid::onGemMoved(CustomEvents& e) {
    if (_destroyed) return;
    auto* gem = dynamic_cast<BaseGem*>(e.target);
    auto first = gem ? gem->currentPlace() : nullptr;
    // Only the gem that its own cell holds at this moment may start a swap.
    if (!first || first->gem().get() != gem) return;
    // Signed, so that "up" from row 0 gives -1 and fails the bounds test below instead of wrapping
    // round.
    int row = int(first->row()), col = int(first->col());
    const std::string& direction = gem->direction();
    if (direction == "up") --row;
    else if (direction == "down") ++row;
    else if (direction == "left") --col;
    else if (direction == "right") ++col;
    if (row < 0 || col < 0 || row >= int(kRows) || col >= int(kCols)) {
        gem->addListener();  // off the board: the gem can be swiped again at once
        return;
    }
    changeGems(first, _placesVector[row][col]);
}

std::shared_ptr<platform::Tween> Grid::moveGem(const std::shared_ptr<BaseGem>& gem, platform::Point to, int64_t ms,
                                               int64_t delayMs, bool bounce, std::function<void()> done) {
    auto options = platform::TweenOptions().delay(delayMs).owner(weak_from_this()).onComplete(std::move(done));
    if (bounce) options.ease(platform::Ease(platform::Ease::Bounce, platform::Ease::Out));
    return tweens().to(gem, ms, {{"x", to.x}, {"y", to.y}}, std::move(options));
}

void Grid::changeGems(const std::shared_ptr<Place>& first, const std::shared_ptr<Place>& second) {
    // One swap at a time: a swipe that comes during a swap or a cascade is dropped here, as is one
    // towards a cell without a gem.
    if (_isChange || !first->gem() || !second->gem()) return;
    _isChange = true;
    removeGemsListeners();
    _swapFirst = first;
    _swapSecond = second;
    _tempGem1 = first->gem();
    _tempGem2 = second->gem();
    _swapMoves = 2;
    // Each gem moves in the space of its own cell, so its target is the distance between the
    // cells. With a right-hand neighbour the first goes to (MAX_GEM_WIDTH, 0) and the second to
    // (-MAX_GEM_WIDTH, 0).
    const platform::Point there{second->x() - first->x(), second->y() - first->y()};
    auto arrived = [this] {
        // Both tweens count down the same number from 2, so whichever ends last completes the
        // swap.
        if (--_swapMoves == 0 && !_destroyed) changeComplete();
    };
    moveGem(_tempGem1, there, kSwapMs, 0, false, arrived);
    moveGem(_tempGem2, {-there.x, -there.y}, kSwapMs, 0, false, arrived);
}

void Grid::changeComplete() {
    // Local copies, because a listener of the wave may destroy the board, which resets the members
    // while the flags below still have to be cleared.
    auto first = _swapFirst, second = _swapSecond;
    // The cells exchange their gems before the check, since checkLine reads the colours from the
    // cells. If no run turns up, goBackComplete undoes this.
    first->setGem(_tempGem2);
    second->setGem(_tempGem1);
    _mathGemsVec.clear();
    checkLine(rowLine(first->row()), _mathGemsVec);
    // Neighbours share a row or a column. Checking the shared line twice would list its runs
    // twice.
    if (second->row() != first->row()) checkLine(rowLine(second->row()), _mathGemsVec);
    checkLine(colLine(first->col()), _mathGemsVec);
    if (second->col() != first->col()) checkLine(colLine(second->col()), _mathGemsVec);
    if (!_mathGemsVec.empty()) {
        // The two cells stay marked just for the first wave: its listeners and the removal of its
        // gems run inside destroyMatchGems, later waves after the marks are gone.
        first->setGemChanged(true);
        second->setGemChanged(true);
        destroyMatchGems();
        first->setGemChanged(false);
        second->setGemChanged(false);
        return;
    }
    // No run: both go back.
    _swapMoves = 2;
    // The first gem now belongs to the second cell, so its way home is first minus second, the
    // reverse of the way out.
    const platform::Point back{first->x() - second->x(), first->y() - second->y()};
    auto returned = [this] {
        if (--_swapMoves == 0 && !_destroyed) goBackComplete();
    };
    moveGem(_tempGem1, back, kSwapMs, 0, false, returned);
    moveGem(_tempGem2, {-back.x, -back.y}, kSwapMs, 0, false, returned);
    if (Constants::IS_SFX) {
        if (auto sound = Sounds::_sound()) sound->playSound("zamiana_no", kNoSwapVolume);
    }
}

void Grid::goBackComplete() {
    _swapFirst->setGem(_tempGem1);
    _swapSecond->setGem(_tempGem2);
    _isChange = false;
    addGemsListeners();
}

// ---- Scanning ---------------------------------------------------------------------------------

std::vector<std::shared_ptr<Place>> Grid::rowLine(unsigned row) const { return _placesVector[row]; }

std::vector<std::shared_ptr<Place>> Grid::colLine(unsigned col) const {
    std::vector<std::shared_ptr<Place>> line;
    for (unsigned r = 0; r < kRows; ++r) line.push_back(_placesVector[r][col]);
    return line;
}

// Cuts a line into stretches of one colour and keeps those of at least MATH_COUNT cells. Red, red,
// red, blue, blue gives one run of three; the two blues are dropped.
void Grid::checkLine(const std::vector<std::shared_ptr<Place>>& line, Runs& into) const {
    Run group;
    auto close = [&] {
        if (group.size() >= Constants::MATH_COUNT) into.push_back(group);
        group.clear();
    };
    for (const auto& place : line) {
        if (!group.empty() && !sameColour(*group.front(), *place)) close();
        group.push_back(place);
    }
    // The last stretch has no differing cell after it to close it, so a run at the end of the line
    // is kept here.
    close();
}

Grid::Runs Grid::scanAll() const {
    Runs runs;
    for (unsigned c = 0; c < kCols; ++c) checkLine(colLine(c), runs);
    // A cell where a column run and a row run cross is listed in both.
    for (unsigned r = 0; r < kRows; ++r) checkLine(rowLine(r), runs);
    return runs;
}

// ---- Waves --------------------------------------------------------------------------------------

void Grid::destroyMatchGems() {
    // Keeps the board alive through the post, whose listeners may destroy it; the test after the
    // post then stops the wave.
    auto keep = self<Grid>();
    Runs* payload = &_mathGemsVec;
    CustomEvents wave(CustomEvents::DESTROY_GEMS, payload);
    post(wave);
    if (_destroyed) return;
    std::vector<unsigned> columns;
    // The size is read again on each turn, so the lines that listeners appended are covered too.
    for (std::size_t i = 0; i < _mathGemsVec.size(); ++i) {
        for (const auto& place : _mathGemsVec[i]) {
            if (std::find(columns.begin(), columns.end(), place->col()) == columns.end())
                columns.push_back(place->col());
            if (auto gem = place->gem()) gem->toDestroy();
        }
    }
    // Columns drop only after every listed gem has been told to go, because dropColumn works from
    // the count of free cells.
    for (unsigned col : columns) dropColumn(col);
    if (_rescan) _rescan->kill();
    // Falling gems enter their new cells on landing, kDropDelayMs + kDropMs from now, and the scan
    // has to come after that.
    _rescan = tweens().delayedCall(kRescanMs, [this] { checkAllGrid(); }, keep);
}

void Grid::dropColumn(unsigned col) {
    unsigned steps = 0;
    for (unsigned r = 0; r < kRows; ++r) steps += _placesVector[r][col]->isFree() ? 1 : 0;
    // Goes from the bottom up, so each move is booked before the cells above count their gaps.
    // With rows 3 and 5 free, the gem of row 4 goes to 5, that of row 2 to 4, of row 1 to 3 and of
    // row 0 to 2. Rows 0 and 1 are left for the two new gems.
    for (int r = int(kRows) - 1; r >= 0; --r) {
        const auto& place = _placesVector[r][col];
        if (!place->gem()) continue;
        unsigned below = 0;
        for (unsigned k = unsigned(r); k < kRows; ++k) below += _placesVector[k][col]->isFree() ? 1 : 0;
        if (below == 0) continue;
        auto gem = place->gem();
        gem->removeListener();
        place->setIsFree(true);
        const auto& target = _placesVector[r + below][col];
        target->setIsFree(false);
        dropGem(gem, target);
    }
    for (unsigned r = 0; r < steps; ++r) {
        auto gem = _placesVector[r][col]->generateNewGem(steps);
        // New gems belong to their cells from the start and need no landing step; checkAllGrid
        // arms them once the board is still.
        listenTo(gem);
        moveGem(gem, {0, 0}, kDropMs, kDropDelayMs, true, nullptr);
    }
}

void Grid::dropGem(const std::shared_ptr<BaseGem>& gem, const std::shared_ptr<Place>& target) {
    auto from = gem->currentPlace();
    // Until it lands the gem is placed relative to its old cell, so a fall of two rows ends at y =
    // 2 * MAX_GEM_HEIGHT there.
    const platform::Point to{target->x() - (from ? from->x() : 0), target->y() - (from ? from->y() : 0)};
    std::weak_ptr<BaseGem> weakGem = gem;
    std::weak_ptr<Place> weakTarget = target;
    moveGem(gem, to, kDropMs, kDropDelayMs, true, [this, weakGem, weakTarget] {
        auto gem = weakGem.lock();
        auto target = weakTarget.lock();
        if (_destroyed || !gem || !target) return;
        target->setGem(gem);
        gem->addListener();
        tweens().killTweensOf(gem.get());
    });
}

void Grid::checkAllGrid() {
    _rescan.reset();
    if (_destroyed) return;
    _mathGemsVec = scanAll();
    if (!_mathGemsVec.empty()) {
        destroyMatchGems();
        return;
    }
    addGemsListeners();
    // Unlocked before the post, so that listeners find busy() false.
    _isChange = false;
    auto keep = self<Grid>();
    CustomEvents finished(CustomEvents::DESTROYING_GEMS_FINISHED);
    post(finished);
}

void Grid::addGemsListeners() {
    for (const auto& row : _placesVector)
        for (const auto& place : row)
            if (place->gem()) place->gem()->addListener();
}

void Grid::removeGemsListeners() {
    for (const auto& row : _placesVector)
        for (const auto& place : row)
            if (place->gem()) place->gem()->removeListener();
}

// ---- Teardown ---------------------------------------------------------------------------------

void Grid::destroy() {
    if (_destroyed) return;
    // Set before the teardown, so that a callback or event arriving during it turns back.
    _destroyed = true;
    // Holds the board until the end of this method, as removeFromParent may release the last other
    // reference.
    auto keep = weak_from_this().lock();
    if (auto rescan = std::move(_rescan)) rescan->kill();
    removeGemsListeners();
    for (const auto& row : _placesVector) {
        for (const auto& place : row) {
            // Gems resting, vanishing or falling: every one a child of some cell.
            std::vector<std::shared_ptr<BaseGem>> gems;
            // Collected first, because destroying a gem may change the list of children being
            // walked.
            for (const auto& child : place->children())
                if (auto gem = std::dynamic_pointer_cast<BaseGem>(child)) gems.push_back(gem);
            for (const auto& gem : gems) {
                gem->unlisten(CustomEvents::GEM_MOVED, this, &Grid::onGemMoved);
                gem->destroy();
            }
            place->destroy();
        }
    }
    _placesVector.clear();
    _mathGemsVec.clear();
    _swapFirst.reset();
    _swapSecond.reset();
    _tempGem1.reset();
    _tempGem2.reset();
    removeChildren();
    removeFromParent();
}
