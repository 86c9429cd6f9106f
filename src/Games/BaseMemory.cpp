/*
 * Runs a card memory round as a chain of event handlers and timed steps. init() builds the table
 * and draws the targets, and start(), reached once through onInit(), adds the panel and deals.
 * From then on a flip of the cards reports back through the shared Games::TweenManager, and the
 * handler attached at that moment decides the next step: onScaleTweenComplete() during a reveal,
 * onScaleComplete() after a pick. Only one of the two may listen at a time, since both hear the
 * same event. _hoItemArr is kept in panel order, so its first three entries are the cards wanted
 * now.
 */
#include "Games/BaseMemory.h"

#include <algorithm>

#include "Games/MemoCardTutorial.h"
#include "Games/MemoryCard.h"
#include "Games/TweenManager.h"
#include "core/Constants.h"
#include "core/DifficultLevel.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SoundManager.h"
#include "core/Sounds.h"
#include "display/BaseTimeBar.h"
#include "display/Button.h"
#include "display/LayoutAttributes.h"
#include "display/TimerTextField.h"
#include "hoengine/PanelHo.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"

using LayoutAttributes::number;
using platform::DisplayObject;

namespace {

platform::TweenManager& tweens() {
    return platform::Runtime::current().tweens();
}

std::shared_ptr<MemoryCard> asCard(const std::shared_ptr<DisplayObject>& object) {
    return std::dynamic_pointer_cast<MemoryCard>(object);
}

const std::string* sideOf(CustomEvents& e) {
    return std::any_cast<std::string>(&e._data());
}

}  // namespace

void BaseMemory::init() {
    BaseMiniGame::init();
    // The order matters: prepareXml() supplies _xmlA, createScene() reads it and fills _itemArr
    // through unknownType(), and the draw then needs the complete _itemArr.
    prepareXml();
    createScene();
    generateRandomItem();
    // Without game info the tutorial is left out and the start waits for the stage, as in the
    // later missions.
    const auto info = GameManager::instance().gameInfo();
    if (info && info->currentMission() == 0) {
        // The rules come first; the game starts when they are closed.
        auto tutorial = platform::make<MemoCardTutorial>();
        _tutorial = tutorial;
        tutorial->listen(DisplayObject::kRemovedFromStage, this, &BaseMemory::onInit);
        platform::Runtime::current().stage().addChild(tutorial);
    } else {
        listen(DisplayObject::kAddedToStage, this, &BaseMemory::onInit);
    }
}

void BaseMemory::unknownType() {
    if (LayoutAttributes::text(ob, "type") != "m") return;
    const std::string face = LayoutAttributes::text(ob, "name");
    if (!c) platform::log("BaseMemory: the card \"", face, "\" has no face picture");
    auto card = platform::make<MemoryCard>(face);
    // Cells fill row by row. With _cardCount 8 the column is 8 % 6 = 2 and the row 8 / 6 = 1, so
    // the cell is x = 152.5 + 2 * 145 = 442.5 and y = 50.5 + 97 = 147.5.
    const double x = kCellX + kCellWidth * (_cardCount % kColumns);
    const double y = kCellY + kCellHeight * (_cardCount / kColumns);
    const double rot = number(ob, "rot");
    card->setPosition(x, y);
    card->setScaleX(number(ob, "sX"));
    card->setScaleY(number(ob, "sY"));
    card->setRotation(rot);
    card->listen(CustomEvents::ITEM_TAKEN, this, &BaseMemory::onSelectCard);
    addChild(card);
    _itemArr.push_back(card);
    // The cell is stored because the reader moves the card to the layout's pX and pY straight
    // after this call; the deals draw from these stored cells.
    _resolvedPosArr.push_back({x, y, rot});
    ++_cardCount;
    it = card;  // the reader lays it where the layout says, until the first deal
}

void BaseMemory::generateRandomItem() {
    // Only whole attempts of three, and never more targets than cards, or the draw cannot end.
    const auto wanted = static_cast<std::size_t>(std::max(0.0, Constants::NUMBER_HO_ITEMS));
    // With 12 wanted and 10 cards the minimum is 10, and dropping 10 % 3 = 1 leaves 9 targets.
    std::size_t count = std::min(wanted, _itemArr.size());
    count -= count % Constants::CLICKED_COUNT;
    if (count != wanted)
        platform::log("BaseMemory: ", count, " targets of ", wanted, " for ", _itemArr.size(), " cards");
    while (_hoItemArr.size() < count) {
        // An index out of range or a card already active is simply drawn again, so no card becomes
        // a target twice. The order of drawing becomes the order in the panel.
        const auto drawn = Constants::getRandom(0, static_cast<double>(_itemArr.size()) - 1);
        if (drawn < 0 || static_cast<std::size_t>(drawn) >= _itemArr.size()) continue;
        auto card = asCard(_itemArr[drawn]);
        if (!card || card->active) continue;
        card->active = true;
        _hoItemArr.push_back(card);
    }
}

// Serves both ways in, the closed tutorial and the arrival on the stage, so it drops both
// listeners, and _started lets only the first call through.
void BaseMemory::onInit(platform::Event&) {
    if (_tutorial) _tutorial->unlisten(DisplayObject::kRemovedFromStage, this, &BaseMemory::onInit);
    unlisten(DisplayObject::kAddedToStage, this, &BaseMemory::onInit);
    _tutorial.reset();
    if (_started || destroyed()) return;
    _started = true;
    start();
}

void BaseMemory::start() {
    auto keep = self<BaseMemory>();
    // The panel comes before the deal because preparePanel() numbers the targets, and picks are
    // judged by those numbers.
    preparePanel();
    shuffleCards();
    auto& art = library();
    _skipBtn = platform::make<Button>(art.pixels("button_bg"), false);
    _skipBtn->addText("Skip", "skip", 22, 0xFFFFCC, 1, 0, "_FrizQuadrataBold", "center", 0, 15);
    _skipBtn->setPosition(kSkipX, GameManager::instance().stageHeight() - _skipBtn->height());
    _skipBtn->listen(platform::MouseEvent::kClick, this, &BaseMemory::onSkip);
    // The button and the panel hang on the parent, beside the game and not inside it, so destroy()
    // has to take them down itself.
    if (auto* root = parent()) root->addChild(_skipBtn);
}

void BaseMemory::preparePanel() {
    _itemsToPanelSlots = std::make_shared<PanelHo::EntryList>();
    for (std::size_t i = 0; i < _hoItemArr.size(); ++i) {
        auto card = asCard(_hoItemArr[i]);
        auto picture = platform::make<platform::Bitmap>(library().pixels(card->face()));
        picture->smoothing = true;
        picture->name = card->face();
        _itemsToPanelSlots->push_back(picture);
        // The card's place in the panel: 0, 1 and 2 are the ones asked for first, which is what
        // checkCorrectPair() tests.
        card->_index = static_cast<int>(i);
    }
    _panel = platform::make<PanelHo>(Constants::HO_TYPE, _itemsToPanelSlots);
    // Launched alone the game has no story around it to ask the panel for its clock.
    if (Constants::DIFFICULT_LEVEL != DifficultLevel::CASUAL && !_panel->timerTextField())
        _panel->refreshTimeBar(Constants::MEMORY_GAME_TIME);
    if (const auto& bar = _panel->levelTimeBar()) bar->setY(bar->y() + kPanelClockDrop);
    if (const auto& clock = _panel->timerTextField()) clock->setY(clock->y() + kPanelClockDrop);
    if (auto* root = parent()) root->addChild(_panel);
}

// ---- The deal and the reveal -------------------------------------------------------------------

void BaseMemory::shuffleCards() {
    // Cells are drawn without replacement from a copy, so each card gets a cell of its own and
    // _resolvedPosArr stays whole for the next deal.
    _clonePosArr = _resolvedPosArr;
    std::weak_ptr<BaseMemory> weak = self<BaseMemory>();
    for (std::size_t i = 0; i < _itemArr.size() && !_clonePosArr.empty(); ++i) {
        auto drawn = Constants::getRandom(0, static_cast<double>(_clonePosArr.size()) - 1);
        // Keeps the index valid for the lookup and the erase below, whatever the draw returns.
        drawn = std::clamp<int32_t>(drawn, 0, static_cast<int32_t>(_clonePosArr.size()) - 1);
        const ResolvedPos cell = _clonePosArr[drawn];
        _clonePosArr.erase(_clonePosArr.begin() + drawn);
        auto card = asCard(_itemArr[i]);
        card->setRotation(cell.rot);
        const bool last = i + 1 == _itemArr.size();
        std::weak_ptr<MemoryCard> dealt = card;
        tweens().to(card, kDealMs, {{"x", cell.x}, {"y", cell.y}},
                    platform::TweenOptions().owner(weak).onComplete([weak, dealt, last] {
                        auto game = weak.lock();
                        auto card = dealt.lock();
                        if (!game || !card) return;
                        // A card gets its listener as it lands, but the last one goes straight on
                        // to showAllCards(), which removes them all again until the reveal is
                        // over.
                        game->addListenerTo(*card);
                        if (last) game->showAllCards();
                    }));
    }
}

// Starts a reveal from a face-down table. Listeners are off until the cards are down again, and
// the handler is attached before the flip so that its completion is heard.
void BaseMemory::showAllCards() {
    removeAllListeners();
    listenToFlips(&BaseMemory::onScaleTweenComplete);
    flip(_itemArr);
}

// Hears two flips for one reveal. Face up starts the wait for memorising, with ReverseTime in
// seconds (2 would give 2000 ms); face down ends the reveal and opens the picks.
void BaseMemory::onScaleTweenComplete(CustomEvents& e) {
    const std::string* side = sideOf(e);
    if (!side) return;
    if (*side == MemoryCard::kFaceUp) {
        after(static_cast<int64_t>(Constants::ReverseTime * 1000), [this] { hideCards(); });
    } else if (*side == MemoryCard::kFaceDown) {
        stopListeningToFlips();
        addAllListeners();
    }
}

void BaseMemory::hideCards() {
    // The same call as in showAllCards(): flip() is given no side, so the result depends on the
    // side the cards show when it runs.
    flip(_itemArr);
}

// ---- Picks ---------------------------------------------------------------------------------------

void BaseMemory::onSelectCard(CustomEvents& e) {
    const auto* picked = std::any_cast<std::shared_ptr<MemoryCard>>(&e._data());
    // _clickCount runs down from 3. At 0 an attempt is being judged, and further picks are ignored
    // until checkCorrectPair() refills it.
    if (!picked || !*picked || _clickCount <= 0) return;
    auto card = *picked;
    // Stops the card from being picked again in the same attempt, where one target could otherwise
    // count for two.
    card->removeListener();
    --_clickCount;
    _clickedCards.push_back(card);
    if (_clickCount > 0) return;
    removeAllListeners();
    for (const auto& chosen : _clickedCards) chosen->hideFilter();
    if (Constants::IS_SFX) {
        if (auto sound = Sounds::_sound()) sound->playSound("puzz", kPickVolume);
    }
    listenToFlips(&BaseMemory::onScaleComplete);
    flip({_clickedCards.begin(), _clickedCards.end()});
}

void BaseMemory::onScaleComplete(CustomEvents& e) {
    const std::string* side = sideOf(e);
    if (!side) return;
    // Face down is reached only after a wrong pick, because a right one stops the listening in
    // checkCorrectPair(). With trialCount 2 the first miss gives 1 >= 2, false, and a new reveal;
    // the second gives 2 >= 2 and a new deal.
    if (*side == MemoryCard::kFaceUp) {
        checkCorrectPair();
    } else if (*side == MemoryCard::kFaceDown) {
        // Has to come before showAllCards(), which attaches the other handler to the same event.
        stopListeningToFlips();
        if (currentBadTrial >= trialCount) {
            currentBadTrial = 0;
            after(kGatherAfterMs, [this] { newCardDistribution(); });
        } else {
            showAllCards();
        }
    }
}

void BaseMemory::checkCorrectPair() {
    // The order of the picks does not matter: indices 2, 0, 1 pass, while a single card above 2
    // fails the attempt. The empty test is needed because all_of is true for an empty list.
    const bool right =
        !_clickedCards.empty() && std::all_of(_clickedCards.begin(), _clickedCards.end(),
                                              [](const auto& card) { return card->_index <= 2; });
    if (right) {
        // No flip back follows a right pick, so this handler has to go now, before the next reveal
        // attaches its own.
        stopListeningToFlips();
        Constants::TEMP_SCORE_POINTS += 1;
        for (unsigned slot = 0; slot < Constants::CLICKED_COUNT; ++slot) {
            if (_panel) _panel->setPanelItemOff(slot);
            if (slot < _hoItemArr.size()) asCard(_hoItemArr[slot])->destroy();
        }
        const auto found = std::min<std::size_t>(Constants::CLICKED_COUNT, _hoItemArr.size());
        // Erasing from the front brings the next three targets to places 0 to 2. The found cards
        // stay in _itemArr.
        _hoItemArr.erase(_hoItemArr.begin(), _hoItemArr.begin() + static_cast<std::ptrdiff_t>(found));
        setCorrectIndex();
        if (_hoItemArr.empty()) {
            const auto& clock = _panel ? _panel->timerTextField() : nullptr;
            // Two points for each second left, counting one extra: an sTime() of 29 gives 30 * 2 =
            // 60. The max keeps the points from going negative, and a play that has already ended
            // sets none.
            if (Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL && clock && !playEnded())
                Constants::TIME_TO_POINTS = std::max(0, clock->sTime() + 1) * 2;
            after(kFinishAfterWinMs, [this] { finishGame(); });
        } else {
            after(kAfterRightMs, [this] { showAllCards(); });
        }
        currentBadTrial = 0;
    } else {
        ++currentBadTrial;
        // A copy, because _clickedCards is cleared below, well before the delayed flip runs.
        std::vector<std::shared_ptr<DisplayObject>> picked(_clickedCards.begin(), _clickedCards.end());
        after(kTurnBackMs, [this, picked] { flip(picked); });
    }
    _clickedCards.clear();
    _clickCount = static_cast<int>(Constants::CLICKED_COUNT);
}

void BaseMemory::newCardDistribution() {
    // Brings the whole table to one point. The new deal waits 1200 ms against 700 ms of travel, so
    // the two moves do not overlap.
    for (const auto& card : _itemArr) tweens().to(card, kDealMs, {{"x", kGatherX}, {"y", kGatherY}});
    currentBadTrial = 0;
    after(kDealAfterGatherMs, [this] { shuffleCards(); });
}

// ---- The end -------------------------------------------------------------------------------------

void BaseMemory::onSkip(platform::MouseEvent&) {
    makeSolution();
}

// Turns no cards; it only finishes after a pause. Repeated clicks each queue a finish, and
// postSceneFinished() lets just the first one through.
void BaseMemory::makeSolution() {
    after(kFinishAfterSkipMs, [this] { finishGame(); });
}

void BaseMemory::finishGame() {
    postSceneFinished(self<BaseMemory>());
}

void BaseMemory::checkStarsInButton(unsigned sceneNum) {
    unsigned stars = 3;
    const auto& clock = _panel ? _panel->timerTextField() : nullptr;
    if (Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL && clock) {
        // With a 120-second clock an sTime() of 59 gives 60 / 120 = 0.5, which is below 0.61 but
        // not below 0.35, so two stars.
        const double ratio = double(clock->sTime() + 1) / Constants::MEMORY_GAME_TIME;
        stars = ratio >= 0.61 ? 3 : ratio >= 0.35 ? 2 : 1;
    }
    const auto info = GameManager::instance().gameInfo();
    if (!info) return;
    const auto mission = info->currentMission();
    if (mission >= info->sceneInfo.size() || sceneNum >= info->sceneInfo[mission].size()) return;
    auto& slot = info->sceneInfo[mission][sceneNum];
    // Only an improvement is stored and saved: two stars over an earlier three change nothing.
    if (slot.starsNum >= stars) return;
    slot.starsNum = stars;
    SaveData::saveData(*info);
}

// ---- Helpers -------------------------------------------------------------------------------------

void BaseMemory::removeAllListeners() {
    for (const auto& card : _itemArr) asCard(card)->removeListener();
}

void BaseMemory::addAllListeners() {
    for (const auto& card : _itemArr) addListenerTo(*asCard(card));
}

void BaseMemory::addListenerTo(MemoryCard& card) {
    card.addListener();
}

void BaseMemory::flip(const std::vector<std::shared_ptr<DisplayObject>>& cards) {
    Games::TweenManager::instance()->tweenScaleArr(cards);
}

void BaseMemory::listenToFlips(void (BaseMemory::*handler)(CustomEvents&)) {
    Games::TweenManager::instance()->listen(CustomEvents::SCALE_TWEEN_COMPLETE, this, handler);
}

// Drops both handlers, so callers need not know which one is attached.
void BaseMemory::stopListeningToFlips() {
    auto flips = Games::TweenManager::instance();
    flips->unlisten(CustomEvents::SCALE_TWEEN_COMPLETE, this, &BaseMemory::onScaleTweenComplete);
    flips->unlisten(CustomEvents::SCALE_TWEEN_COMPLETE, this, &BaseMemory::onScaleComplete);
}

// The step runs only if the game still exists and is not destroyed, which is what lets callers
// capture a bare this. Finished delays are swept out on each call, so _delays does not grow
// through a long play.
void BaseMemory::after(int64_t ms, std::function<void()> step) {
    std::weak_ptr<BaseMemory> weak = self<BaseMemory>();
    std::erase_if(_delays, [](const auto& delay) { return !delay->active(); });
    _delays.push_back(tweens().delayedCall(
        ms,
        [weak, step = std::move(step)] {
            if (auto game = weak.lock(); game && !game->destroyed()) step();
        },
        self<BaseMemory>()));
}

std::vector<std::shared_ptr<MemoryCard>> BaseMemory::cards() const {
    std::vector<std::shared_ptr<MemoryCard>> out;
    for (const auto& card : _itemArr) out.push_back(asCard(card));
    return out;
}

std::vector<std::shared_ptr<MemoryCard>> BaseMemory::targets() const {
    std::vector<std::shared_ptr<MemoryCard>> out;
    for (const auto& card : _hoItemArr) out.push_back(asCard(card));
    return out;
}

void BaseMemory::destroy() {
    if (destroyed()) return;
    auto keep = self<BaseMemory>();
    for (const auto& object : _itemArr) {
        auto card = asCard(object);
        card->removeListener();
        card->unlisten(CustomEvents::ITEM_TAKEN, this, &BaseMemory::onSelectCard);
    }
    // Asked first because stopListeningToFlips() goes through instance(), which is only wanted
    // here while the service exists.
    if (platform::Runtime::current().findService<Games::TweenManager>()) stopListeningToFlips();
    unlisten(DisplayObject::kAddedToStage, this, &BaseMemory::onInit);
    if (_tutorial) _tutorial->unlisten(DisplayObject::kRemovedFromStage, this, &BaseMemory::onInit);
    _tutorial.reset();
    if (_panel) _panel->destroy();
    _panel.reset();
    if (_skipBtn) {
        _skipBtn->unlisten(platform::MouseEvent::kClick, this, &BaseMemory::onSkip);
        _skipBtn->destory();
        _skipBtn->removeFromParent();
    }
    _skipBtn.reset();
    // Pending steps are killed before the cards they would work on are torn down.
    for (const auto& delay : _delays) delay->kill();
    _delays.clear();
    Games::TweenManager::destroy();
    // Covers found cards too, which checkCorrectPair() has already destroyed, so a card's
    // destroy() has to bear a second call.
    for (const auto& card : _itemArr) asCard(card)->destroy();
    _clickedCards.clear();
    _itemsToPanelSlots.reset();
    BaseMiniGame::destroy();
}
