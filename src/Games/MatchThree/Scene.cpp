/*
 * Reacts to the waves of removed gems that the grid announces and ends the level once the goals
 * are met. For each list of a wave it marks a cell for a new special, fires a special found in the
 * list by appending its lines to the same wave, and counts the colours. When the goals are met, a
 * cover goes over the stage and the scene waits for the grid to finish destroying gems. Then it
 * stops the clock, fades the cover to black and reports the end.
 */
#include "Games/MatchThree/Scene.h"

#include <algorithm>

#include "Games/MatchThree/ArrowBomb.h"
#include "Games/MatchThree/BaseGem.h"
#include "Games/MatchThree/DoubleArrowBomb.h"
#include "Games/MatchThree/MathTutorial.h"
#include "Games/MatchThree/Place.h"
#include "core/Constants.h"
#include "core/SoundManager.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"

namespace {
constexpr int kRows = int(Constants::ROW_COUNT);
constexpr int kCols = int(Constants::COL_COUNT);

// A cell without a gem gives the empty string, which is static so that the returned reference
// stays valid.
const std::string& colourOf(const Place& place) {
    static const std::string none;
    return place.gem() ? place.gem()->type() : none;
}
}  // namespace

Scene::~Scene() = default;

void Scene::addGrid() {
    _grid = platform::make<Grid>();
    _grid->setPosition(kBoardX, kBoardY);
    addChild(_grid);
    _grid->listen(CustomEvents::DESTROY_GEMS, this, &Scene::onGemsDestroy);
}

// ---- A wave -------------------------------------------------------------------------------------

void Scene::onGemsDestroy(CustomEvents& e) {
    // The event carries a pointer to the sender's own lists, so lines appended here reach the
    // sender too.
    auto* const* payload = e.dataAs<Grid::Runs*>();
    if (!payload || !*payload || destroyed()) return;
    Grid::Runs& runs = **payload;
    // By index, re-reading the size: fired specials append their lines as the walk goes.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // A copy, not a reference: the push_back below may reallocate runs while this list is
        // still in use.
        const Grid::Run list = runs[i];
        checkSpecial(list);
        auto fired = isSpecial(list);
        if (fired) {
            const std::string state = fired->specialDeco() ? fired->specialDeco()->getState() : std::string();
            // The new lines join the end of the walk, so a special lying on them fires in its
            // turn. This needs the gem's kind, which is cleared only after the count.
            runs.push_back(getVec2BombDestroy(*fired, state));
        }
        std::vector<std::string> colours;
        for (const auto& place : list) colours.push_back(colourOf(*place));
        countGems(colours);
        // A fired line contains the gem's own cell. Were the kind left set, the walk would find
        // the same gem there and append its lines without end.
        if (fired) fired->setSpecialType("");
    }
    if (Constants::IS_SFX) {
        if (auto sound = Sounds::_sound()) sound->playSound("gwiazdka", kWaveVolume);
    }
    if (!_goalsMet && checkResolved()) {
        // Once: later waves of the last cascade find the cover up already.
        _goalsMet = true;
        // Listening starts only now, so cascades that finish before the goals are met do not end
        // the level.
        _grid->listen(CustomEvents::DESTROYING_GEMS_FINISHED, this, &Scene::finishGame);
        showCover();
    }
}

void Scene::showCover() {
    auto& stage = platform::Runtime::current().stage();
    _blackScreen = platform::make<platform::Sprite>();
    // The fill is opaque and the faintness comes from the sprite's alpha, so the later tween to 1
    // gives full black.
    _blackScreen->graphics.beginFill(0x000000, 1);
    _blackScreen->graphics.drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    _blackScreen->graphics.endFill();
    _blackScreen->setAlpha(kCoverAlpha);
    // The cover hangs on the stage, not on the scene, so destroy has to remove it separately.
    stage.addChild(_blackScreen);
}

void Scene::finishGame(CustomEvents&) {
    // With both listeners gone, a further event from the grid can neither count gems nor start a
    // second fade.
    _grid->unlisten(CustomEvents::DESTROY_GEMS, this, &Scene::onGemsDestroy);
    _grid->unlisten(CustomEvents::DESTROYING_GEMS_FINISHED, this, &Scene::finishGame);
    TimeManager::getInstance()->stopTime();
    // The tween holds the scene weakly: a scene released during the delay and fade (500 + 1500 ms)
    // is not kept alive for the callback.
    std::weak_ptr<Scene> weak = self<Scene>();
    platform::Runtime::current().tweens().to(_blackScreen, kFadeMs, {{"alpha", 1}},
                                             platform::TweenOptions()
                                                 .delay(kFadeDelayMs)
                                                 .owner(weak_from_this())
                                                 .onComplete([weak] {
                                                     if (auto scene = weak.lock()) scene->gameSceneFinished();
                                                 }));
}

// ---- The specials -------------------------------------------------------------------------------

std::shared_ptr<Place> Scene::getMovedGem(const Grid::Run& list) const {
    // The first cell marked as changed takes the special, otherwise the last one. Only an empty
    // list gives null, and checkSpecial then marks nothing.
    for (const auto& place : list)
        if (place->gemChanged()) return place;
    return list.empty() ? nullptr : list.back();
}

// Gives the first stretch of neighbours of one colour that reaches the arrow count, else the
// length of the last stretch, not the longest. Red, red, red, blue gives 1. That is enough for
// checkSpecial, which only compares the result with the two special counts.
unsigned Scene::checkSameType(const Grid::Run& list) {
    unsigned length = 0;
    const Place* first = nullptr;
    for (const auto& place : list) {
        if (first && colourOf(*place) == colourOf(*first)) {
            ++length;
            continue;
        }
        if (length >= Constants::ARROW_BOMB_SPECIAL_COUNT) return length;
        first = place.get();
        length = 1;
    }
    return length;
}

void Scene::checkSpecial(const Grid::Run& list) {
    auto target = getMovedGem(list);
    if (!target) return;
    const std::size_t n = list.size();
    const unsigned same = checkSameType(list);
    // Both the list's length and its stretch must fit: five cells with only four of one colour in
    // a row leave nothing. The kind waits on the cell until Place::setGem gives it to the next
    // gem.
    if (n == Constants::ARROW_BOMB_SPECIAL_COUNT && same == Constants::ARROW_BOMB_SPECIAL_COUNT)
        target->setIsSpecialType("arrow");
    else if (n >= Constants::DOUBLE_ARROW_BOMB_SPECIAL_COUNT && same >= Constants::DOUBLE_ARROW_BOMB_SPECIAL_COUNT)
        target->setIsSpecialType("doubleArrow");
}

std::shared_ptr<BaseGem> Scene::isSpecial(const Grid::Run& list) {
    for (const auto& place : list)
        if (place->gem() && !place->gem()->specialType().empty()) return place->gem();
    return nullptr;
}

Grid::Run Scene::diagonal(int row, int col, bool rising) const {
    Grid::Run cells;
    auto& places = _grid->placesVector();
    // "/" runs from its top-right end down to the left, "\" from its top-left end down to the right.
    const int s = rising ? std::min(row, kCols - 1 - col) : std::min(row, col);
    // s is the number of steps back to the board's edge. For a falling diagonal through row 3,
    // column 1, s is 1, so the walk starts at row 2, column 0 and goes on through (3, 1) and (4,
    // 2).
    int r = row - s, c = rising ? col + s : col - s;
    for (int step = 0; step < kCols && r <= kRows - 1 && c >= 0 && c <= kCols - 1; ++step) {
        if (r >= 0) cells.push_back(places[r][c]);
        ++r;
        c += rising ? -1 : 1;
    }
    return cells;
}

Grid::Run Scene::getVec2BombDestroy(const BaseGem& gem, const std::string& state) const {
    Grid::Run cells;
    auto place = gem.currentPlace();
    if (!place || !_grid) return cells;
    auto& places = _grid->placesVector();
    const int r = int(place->row()), c = int(place->col());
    auto row = [&] {
        for (int col = 0; col < kCols; ++col) cells.push_back(places[r][col]);
    };
    auto column = [&] {
        for (int rr = 0; rr < kRows; ++rr) cells.push_back(places[rr][c]);
    };
    auto append = [&cells](const Grid::Run& more) { cells.insert(cells.end(), more.begin(), more.end()); };
    // An arrow in a state other than the first three takes the falling diagonal, while a
    // doubleArrow in an unlisted state adds no cells.
    if (gem.specialType() == "arrow") {
        if (state == ArrowBomb::kHorizontal) row();
        else if (state == ArrowBomb::kVertical) column();
        else if (state == ArrowBomb::kCrossRight) append(diagonal(r, c, true));
        else append(diagonal(r, c, false));
    } else if (gem.specialType() == "doubleArrow") {
        if (state == DoubleArrowBomb::kVertHor) {
            row();
            column();
        } else if (state == DoubleArrowBomb::kCross) {
            append(diagonal(r, c, true));
            append(diagonal(r, c, false));
        }
    }
    return cells;
}

// ---- Teardown -----------------------------------------------------------------------------------

void Scene::destroy() {
    if (destroyed()) return;
    // Holds the scene until the base teardown is done, even if a step below drops the last other
    // reference.
    auto keep = weak_from_this().lock();
    if (auto cover = std::move(_blackScreen)) {
        // Ends a fade still under way before its target goes. Moving each member out first leaves
        // it null for code that runs during the teardown.
        platform::Runtime::current().tweens().killTweensOf(cover.get());
        cover->removeFromParent();
    }
    if (auto tutorial = std::move(_matchTut)) tutorial->destroy();
    if (auto grid = std::move(_grid)) {
        grid->unlisten(CustomEvents::DESTROY_GEMS, this, &Scene::onGemsDestroy);
        grid->unlisten(CustomEvents::DESTROYING_GEMS_FINISHED, this, &Scene::finishGame);
        grid->destroy();
    }
    AbstractSceneView::destroy();
}
