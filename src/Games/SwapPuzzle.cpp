/*
 * Runs the swap puzzle from its layout to its result. unknownType keeps the whole picture,
 * preparePuzzle cuts it into pieces lying at their homes, and a delayed shuffle moves them and
 * turns their taps on. Two taps make a swap, whose end passes through checkCorrect to
 * checkAllCorrect, and a solved board posts the finish after a delay. A skip glides the pieces
 * home and joins the same path at checkAllCorrect. Delayed calls and glides capture this, so
 * destroy has to kill them.
 */
#include "Games/SwapPuzzle.h"

#include <algorithm>
#include <cmath>

#include "Games/FrameLayer.h"
#include "Games/PieceSwap.h"
#include "Games/PuzzleTutorial.h"
#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/DifficultLevel.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "display/BaseTimeBar.h"
#include "display/ClickPayload.h"
#include "display/LayoutAttributes.h"
#include "display/TimerTextField.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"

namespace {
platform::TweenManager& tweens() {
    return platform::Runtime::current().tweens();
}
bool atHome(const PieceSwap& piece) {
    return piece.x() == piece._correctPos.x && piece.y() == piece._correctPos.y;
}
}  // namespace

SwapPuzzle::SwapPuzzle() {
    name = "SwapPuzzle";
    // The grid size is passed on through the shared Constants: preparePuzzle reads it back from
    // there when it cuts the picture.
    Constants::COL_NUM = kColumns;
    Constants::ROW_NUM = kRows;
}

// The first puzzle of mission 0 in a run waits under its tutorial; every other starts at once.
void SwapPuzzle::init() {
    BaseMiniGame::init();
    const auto& info = GameManager::instance().gameInfo();
    if (info && info->currentMission() == 0 && Constants::isPuzTutorial) {
        Constants::isPuzTutorial = false;
        _tutorial = platform::make<PuzzleTutorial>();
        // The page's removal from the stage is the signal to start, so the game needs no word from
        // the OK button itself.
        _tutorial->listen(platform::DisplayObject::kRemovedFromStage, this, &SwapPuzzle::onTutorialGone);
        platform::Runtime::current().stage().addChild(_tutorial);
        return;
    }
    startGame();
}

void SwapPuzzle::onTutorialGone(platform::Event&) {
    if (_tutorial)
        _tutorial->unlisten(platform::DisplayObject::kRemovedFromStage, this, &SwapPuzzle::onTutorialGone);
    _tutorial.reset();
    if (!destroyed()) startGame();
}

void SwapPuzzle::startGame() {
    if (_started) return;
    _started = true;
    prepareXml();
    createScene();
    // The button stays hidden until shufflePiecePos has sent the pieces off.
    if (auto skip = built("on_skip_puzzle")) skip->setVisible(false);
    if (auto foto = std::dynamic_pointer_cast<platform::Bitmap>(built("foto"))) {
        // A second bitmap of the same pixels lies over the cut pieces and fades out. It uses the
        // SHIFT_X that preparePuzzle works out, so it has to be placed after the cutting.
        _bg = platform::make<platform::Bitmap>(foto->pixelData());
        _bg->smoothing = true;
        _bg->setPosition(Constants::SHIFT_X, Constants::SHIFT_Y);
        addChild(_bg);
        alphaTween(_bg, 0, kFadeMs / 1000.0, kShowMs / 1000.0);
    }
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &SwapPuzzle::onButtonClicked);
    bus.listen(CustomEvents::TIME_END, this, &SwapPuzzle::onTimeEnd);
}

// The "b" asset: the level's picture, kept whole under "foto" and never shown itself.
void SwapPuzzle::unknownType() {
    if (LayoutAttributes::text(ob, "type") != "b") return;
    auto pixels = c ? library().pixels(c->name) : nullptr;
    // Without the picture there is no "foto", preparePuzzle cuts nothing, and solved() stays false
    // for the empty board.
    if (!pixels) {
        platform::log("SwapPuzzle: no picture \"", LayoutAttributes::text(ob, "name"), "\" to cut");
        return;
    }
    auto foto = platform::make<platform::Bitmap>(std::move(pixels));
    foto->name = "foto";
    _graphDic["foto"] = foto;
}

void SwapPuzzle::graphicsAdded() {
    BaseMiniGame::graphicsAdded();
    _frame = FrameLayer::wrap(*this, built("wood"));
    // Each one is moved to the top in turn, so the skip button ends up above the frame.
    for (const auto& top :
         {std::static_pointer_cast<platform::DisplayObject>(_frame), built("on_skip_puzzle")}) {
        if (top && top->parent() == this) setChildIndex(top.get(), numChildren() - 1);
    }
    preparePuzzle();
    addTime();
}

void SwapPuzzle::preparePuzzle() {
    auto foto = std::dynamic_pointer_cast<platform::Bitmap>(built("foto"));
    const auto& picture = foto ? foto->pixelData() : nullptr;
    if (!picture) return;
    const unsigned columns = Constants::COL_NUM, rows = Constants::ROW_NUM;
    // Pieces have whole-pixel sizes: a picture 605 wide in 6 columns gives pieces 100 wide, and
    // the last 5 pixels are left out.
    const double pw = std::floor(picture->width() / double(columns));
    const double ph = std::floor(picture->height() / double(rows));
    // The board stands in the middle of the frame's opening.
    Constants::SHIFT_X = static_cast<int>(std::max(0.0, std::floor((kStageWidth - columns * pw) / 2)));
    auto backdrop = built("bg_puzzle");
    for (unsigned col = 0; col < columns; ++col) {
        for (unsigned row = 0; row < rows; ++row) {
            const platform::Point home{col * pw + Constants::SHIFT_X, row * ph + Constants::SHIFT_Y};
            auto piece = platform::make<PieceSwap>(picture->copyRect({col * pw, row * ph, pw, ph}), home);
            piece->setPosition(home.x, home.y);
            piece->unMark();
            piece->listen(CustomEvents::ITEM_TAKEN, this, &SwapPuzzle::onPuzzlePlaced);
            // Pieces go in just above the backdrop, and so under the frame raised earlier. Without
            // a backdrop on this sprite they go to the very bottom.
            const int above = backdrop && backdrop->parent() == this ? getChildIndex(backdrop.get()) + 1 : 0;
            addChildAt(piece, above);
            _bmpPartsArr.push_back(piece);
            // Both arrays fill in cutting order, column by column. The target equals the home
            // until the shuffle.
            _validatePositionArr.push_back({home, piece, home});
        }
    }
    _shuffle = tweens().delayedCall(
        kShuffleAtMs, [this] { shufflePiecePos(); }, self<platform::DisplayObject>());
}

void SwapPuzzle::addTime() {
    auto& art = library();
    _time = std::make_shared<BaseTimeBar>(art.pixels("timeFrame"), kSeconds, 0, 0, 0, 0, 0,
                                          art.pixels("clock_bg"), 1, 1, 0, 0, false, art.pixels("progress"));
    // Centres the bar on x 512: a bar 300 wide starts at 362.
    _time->setPosition(512 - _time->width() / 2, kTimeY);
    _time->setCurrentTime(kSeconds);
    addChild(_time);
    _timeTxt = platform::make<TimerTextField>(kSeconds);
    _timeTxt->setPosition(kTimeTextX, kTimeY);
    addChild(_timeTxt);
    // The casual game builds the bar and the text too, but hides them and leaves out the bar's
    // init.
    if (Constants::DIFFICULT_LEVEL == DifficultLevel::CASUAL) {
        _time->setVisible(false);
        _timeTxt->setVisible(false);
        return;
    }
    _time->init();
}

// A random order of the homes in which no piece stays at its own, but for a piece that the
// second draw pairs with itself.
void SwapPuzzle::shufflePiecePos() {
    _shuffle.reset();
    const std::size_t count = _validatePositionArr.size();
    std::vector<bool> given(count, false);
    for (auto& place : _validatePositionArr) {
        std::size_t slot;
        // Draws again until the slot is in range and not yet given, so the targets are a
        // permutation of the homes. It can end because each place still to be served leaves at
        // least one slot free.
        do {
            slot = static_cast<std::size_t>(Constants::getRandom(0, double(count) - 1));
        } while (slot >= count || given[slot]);
        given[slot] = true;
        place.target = _validatePositionArr[slot].home;
    }
    for (auto& place : _validatePositionArr) {
        // Exchanging targets frees both places: if A, B, C have targets A, C, B and A draws B,
        // they become C, A, B. Targets are distinct, so the partner cannot land on its own home by
        // this.
        if (place.target != place.home) continue;
        const auto other = static_cast<std::size_t>(Constants::getRandom(0, double(count) - 1));
        if (other < count) std::swap(place.target, _validatePositionArr[other].target);
    }
    for (const auto& place : _validatePositionArr) {
        std::weak_ptr<PieceSwap> weak = place.piece;
        // Taps come on only when the glide ends, so a piece cannot be picked while the shuffle
        // moves it.
        glide(place.piece, place.target, kShuffleGlideMs, false, [weak] {
            if (auto piece = weak.lock()) piece->addListeners();
        });
    }
    if (auto skip = built("on_skip_puzzle")) skip->setVisible(true);
}

void SwapPuzzle::onPuzzlePlaced(CustomEvents& e) {
    const auto* tapped = e.dataAs<std::shared_ptr<PieceSwap>>();
    if (!tapped || !*tapped || playEnded()) return;
    const std::shared_ptr<PieceSwap> piece = *tapped;
    // An empty _piece_one means that nothing is picked yet: this tap picks, and the next one
    // swaps.
    if (!_piece_one) {
        _piece_one = piece;
        piece->setMark();
        raise(*piece);
        return;
    }
    // This may be the piece already picked. It then glides to where it stands, loses the mark and
    // is tested once.
    _piece_two = piece;
    raise(*piece);
    piece->setMark();
    // The pair is emptied before the glides start, so a tap on a third piece during them begins a
    // new pair.
    const auto one = std::move(_piece_one);
    const auto two = std::move(_piece_two);
    _piece_one.reset();
    _piece_two.reset();
    swapPlaces(one, two);
}

void SwapPuzzle::swapPlaces(const std::shared_ptr<PieceSwap>& one, const std::shared_ptr<PieceSwap>& two) {
    // Neither piece takes taps while it moves; testPiece gives them back to a piece that is not
    // home.
    one->removeListeners();
    two->removeListeners();
    if (Constants::IS_SFX) {
        if (auto sound = Sounds::_sound()) sound->playSound("puzz", kSwapVolume);
    }
    // Both positions are read before either glide begins to change them.
    const platform::Point from{one->x(), one->y()}, to{two->x(), two->y()};
    glide(one, to, kSwapGlideMs, false, nullptr);
    std::weak_ptr<PieceSwap> weakOne = one, weakTwo = two;
    // The check hangs on the second glide. glide first kills the piece's earlier tweens, so when
    // both are the same piece this is the glide that remains.
    glide(two, from, kSwapGlideMs, true, [this, weakOne, weakTwo] {
        auto first = weakOne.lock();
        auto second = weakTwo.lock();
        if (first && second) checkCorrect(first, second);
    });
}

void SwapPuzzle::checkCorrect(const std::shared_ptr<PieceSwap>& one, const std::shared_ptr<PieceSwap>& two) {
    // Both turn grey first; testPiece then clears the tint of a piece that is home.
    one->unMark();
    two->unMark();
    testPiece(*one);
    if (two != one) testPiece(*two);
    checkAllCorrect();
}

// A piece at its home shows its colours, earns its point and locks; any other takes taps again.
bool SwapPuzzle::testPiece(PieceSwap& piece) {
    if (!atHome(piece)) {
        piece.addListeners();
        return false;
    }
    piece.setTint(piece.tintColor(), 0);
    // swapPlaces took the taps away and they are not given back here, so the piece cannot be
    // swapped out and scored again.
    Constants::TEMP_SCORE_POINTS += 1;
    return true;
}

bool SwapPuzzle::solved() const {
    // The test for an empty board is needed because all_of is true for an empty range.
    return !_bmpPartsArr.empty() && std::all_of(_bmpPartsArr.begin(), _bmpPartsArr.end(),
                                                [](const auto& piece) { return atHome(*piece); });
}

// A solved puzzle finishes a second later, once; a time-out first keeps it from finishing.
void SwapPuzzle::checkAllCorrect() {
    if (_finishing || playEnded() || !solved()) return;
    // Set before the delay, so that another check during it cannot schedule a second finish.
    _finishing = true;
    _finish = tweens().delayedCall(
        kFinishDelayMs, [this] { dispatchCall(); }, self<platform::DisplayObject>());
}

void SwapPuzzle::dispatchCall() {
    _finish.reset();
    // The time may have run out during the delay, and then the play has already ended.
    if (playEnded()) return;
    // The bonus is stored before the finish is posted, so listeners find it in place.
    if (Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL && _time)
        Constants::TIME_TO_POINTS = _time->currentStart();
    postSceneFinished();
}

// The finish holds the clock, so that no time-out follows it.
void SwapPuzzle::onPlayEnded() {
    if (_finishing) TimeManager::getInstance()->pauseTime();
}

void SwapPuzzle::onButtonClicked(CustomEvents& e) {
    if (ClickPayload::nameOf(e) == "on_skip_puzzle") skipBtnClick();
}

void SwapPuzzle::onTimeEnd(CustomEvents&) {
    for (const auto& object : {built("on_skip_puzzle"), built("wood")}) {
        if (object) object->setVisible(false);
    }
    if (_time) _time->setVisible(false);
    if (_timeTxt) _timeTxt->setVisible(false);
}

void SwapPuzzle::skipBtnClick() {
    if (playEnded()) return;
    // The points earned so far are dropped, and makeSolution brings the pieces home without
    // testPiece, so none are added again.
    Constants::TEMP_SCORE_POINTS = 0;
    EventManager::instance().unlisten(CustomEvents::BUTTON_CLICKED, this, &SwapPuzzle::onButtonClicked);
    // Lowers what is left on the bar, from which dispatchCall takes the bonus and rating() the
    // stars.
    if (_time) _time->setCurrentStart(1);
    makeSolution();
}

// Every piece glides home, in place of any glide under way; the last one in cutting order ends
// with the finish check.
void SwapPuzzle::makeSolution() {
    // A shuffle still waiting would scatter the pieces again after the solution.
    if (_shuffle) _shuffle->kill();
    _shuffle.reset();
    _piece_one.reset();
    _piece_two.reset();
    for (std::size_t i = 0; i < _bmpPartsArr.size(); ++i) {
        const auto& piece = _bmpPartsArr[i];
        piece->removeListeners();
        // All these glides have the same length, so one check, on the last piece, is enough.
        const bool last = i + 1 == _bmpPartsArr.size();
        std::weak_ptr<PieceSwap> weak = piece;
        glide(piece, piece->_correctPos, kSwapGlideMs, false, [this, weak, last] {
            if (auto done = weak.lock()) done->setTint(done->tintColor(), 0);
            if (last) checkAllCorrect();
        });
    }
}

void SwapPuzzle::raise(PieceSwap& piece) {
    if (!_frame || _frame->parent() != this || piece.parent() != this) return;
    auto kept = removeChild(&piece);
    // The index is read after the removal, which moves the frame down by one: with the piece at 3
    // and the frame at 10, the frame drops to 9, the piece goes in at 9 and the frame is back at
    // 10, directly above it.
    addChildAt(kept, getChildIndex(_frame.get()));
}

void SwapPuzzle::glide(const std::shared_ptr<PieceSwap>& piece, platform::Point to, int64_t ms, bool linear,
                       std::function<void()> done) {
    // An older glide would go on pulling the piece towards its own end point.
    tweens().killTweensOf(piece.get());
    std::weak_ptr<PieceSwap> weak = piece;
    platform::TweenOptions options;
    if (linear) options.ease(platform::Ease(platform::Ease::Linear, platform::Ease::Out));
    options.owner(self<platform::DisplayObject>());
    // Homes are compared exactly: a glide ends on its point.
    options.onComplete([weak, to, done = std::move(done)] {
        if (auto moved = weak.lock()) moved->setPosition(to.x, to.y);
        // Runs after the piece is set on its point, so that atHome, called from here, sees the
        // final coordinates.
        if (done) done();
    });
    tweens().to(piece, ms, {{"x", to.x}, {"y", to.y}}, std::move(options));
}

unsigned SwapPuzzle::rating() const {
    if (Constants::DIFFICULT_LEVEL != DifficultLevel::NORMAL) return 3;
    const double r = _time ? _time->currentStart() / double(kSeconds) : 0;
    // If kSeconds were 100, 70 left would give three stars, 35 two and 34 one. Without a bar the
    // share is 0 and gives one star.
    return r >= 0.7 ? 3 : r >= 0.35 ? 2 : 1;
}

void SwapPuzzle::checkStarsInButton(unsigned sceneNum) {
    const auto& info = GameManager::instance().gameInfo();
    if (!info || info->currentMission() >= info->sceneInfo.size()) return;
    auto& slots = info->sceneInfo[info->currentMission()];
    if (sceneNum >= slots.size()) return;
    const unsigned stars = rating();
    // Stars only go up: an equal or lower rating is neither stored nor saved.
    if (slots[sceneNum].starsNum >= stars) return;
    slots[sceneNum].starsNum = stars;
    SaveData::saveData(*info);
}

std::shared_ptr<platform::DisplayObject> SwapPuzzle::built(const std::string& key) const {
    auto found = _graphDic.find(key);
    // A missing key gives null, so callers test the result before use.
    return found == _graphDic.end() ? nullptr : found->second;
}

void SwapPuzzle::destroy() {
    if (destroyed()) return;
    // Leaving the parent may release the last other reference, so the puzzle is held until its
    // cleanup is done.
    auto keep = weak_from_this().lock();
    auto& bus = EventManager::instance();
    bus.unlisten(CustomEvents::BUTTON_CLICKED, this, &SwapPuzzle::onButtonClicked);
    bus.unlisten(CustomEvents::TIME_END, this, &SwapPuzzle::onTimeEnd);
    if (_tutorial) {
        // Without this, the page leaving the stage later would still call into the destroyed
        // puzzle.
        _tutorial->unlisten(platform::DisplayObject::kRemovedFromStage, this, &SwapPuzzle::onTutorialGone);
        _tutorial.reset();
    }
    if (_shuffle) _shuffle->kill();
    if (_finish) _finish->kill();
    _shuffle.reset();
    _finish.reset();
    for (const auto& piece : _bmpPartsArr) {
        piece->unlisten(CustomEvents::ITEM_TAKEN, this, &SwapPuzzle::onPuzzlePlaced);
        // The glides' callbacks lead back into this puzzle, so they are killed before the pieces
        // are destroyed and the arrays cleared.
        tweens().killTweensOf(piece.get());
        piece->destroy();
    }
    if (_bg) tweens().killTweensOf(_bg.get());
    _bmpPartsArr.clear();
    _validatePositionArr.clear();
    _piece_one.reset();
    _piece_two.reset();
    _graphDic.erase("foto");
    _bg.reset();
    _frame.reset();
    BaseMiniGame::destroy();
    if (_time) _time->destroy();
    if (_timeTxt) _timeTxt->destroy();
}
