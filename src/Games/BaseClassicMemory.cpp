/*
 * Runs a card-matching game played against a limited number of misses and, outside the casual
 * level, a visible clock. Layout nodes become pairs of cards in _itemArr; once the tutorial closes
 * or the game reaches the stage, a random share of them is dealt into memCardArr and shuffled over
 * a fixed grid. Two picks fill card1 and card2, a delayed check compares them, and the outcome
 * either reopens the board, gathers and redeals it, or finishes the game. _blocked spans the wait
 * between second pick and verdict, and later steps go through after(), so that destroy() can
 * cancel them.
 */
#include "Games/BaseClassicMemory.h"

#include <algorithm>

#include "Games/ClassicMemoCardTutorial.h"
#include "Games/ClassicMemoryCard.h"
#include "core/Constants.h"
#include "core/DifficultLevel.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "display/BaseTimeBar.h"
#include "display/ClickPayload.h"
#include "display/LayoutAttributes.h"
#include "display/TimerTextField.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"

using LayoutAttributes::number;
using platform::DisplayObject;

namespace {

platform::TweenManager& tweens() {
    return platform::Runtime::current().tweens();
}

// The games up to this mission open with the rules.
constexpr uint32_t kTutorialBelowMission = 4;
constexpr double kStarX = 23, kStarStep = 35, kStarY = 3;
constexpr double kTimeY = 570, kTimeTextX = 472;

// Cards pair when their names differ only in the last character (N_0 and N_1).
bool twins(const ClassicMemoryCard& a, const ClassicMemoryCard& b) {
    // With "cup_0" and "cup_1" the compared part is "cup_". The size and empty tests come first
    // because size() - 1 would wrap round on an empty name.
    return a.name.size() == b.name.size() && !a.name.empty() &&
           a.name.compare(0, a.name.size() - 1, b.name, 0, b.name.size() - 1) == 0;
}

}  // namespace

void BaseClassicMemory::init() {
    BaseMiniGame::init();
    prepareXml();
    createScene();
    EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, this, &BaseClassicMemory::onButtonClicked);
    const auto info = GameManager::instance().gameInfo();
    // The comparison is strict: with a limit of 4, mission 3 still gets the tutorial and mission 4
    // does not. Without game info the tutorial is left out, and the deal waits for the stage
    // instead.
    if (info && info->currentMission() < kTutorialBelowMission) {
        auto tutorial = platform::make<ClassicMemoCardTutorial>();
        _tutorial = tutorial;
        tutorial->listen(DisplayObject::kRemovedFromStage, this, &BaseClassicMemory::onInit);
        platform::Runtime::current().stage().addChild(tutorial);
    } else {
        listen(DisplayObject::kAddedToStage, this, &BaseClassicMemory::onInit);
    }
}

// Adds both twins of a face back to back, so pair n sits at _itemArr[2n] and [2n + 1];
// generateRandomItem() finds pairs by that position alone. A face without a picture adds neither
// card, which keeps the array in twos.
void BaseClassicMemory::unknownType() {
    if (LayoutAttributes::text(ob, "type") != "m") return;
    const std::string face = LayoutAttributes::text(ob, "name");
    if (!c) {
        platform::log("BaseClassicMemory: the card \"", face, "\" has no face picture; no pair of it");
        return;
    }
    for (const char* twin : {"_0", "_1"}) {
        auto card = platform::make<ClassicMemoryCard>(face);
        card->name = face + twin;
        card->setScaleX(number(ob, "sX"));
        card->setScaleY(number(ob, "sY"));
        card->setRotation(number(ob, "rot"));
        card->listen(CustomEvents::ITEM_TAKEN, this, &BaseClassicMemory::onSelectCard);
        _itemArr.push_back(card);
    }
}

// Reached from the tutorial's removal or from the game's own arrival on the stage. Both listeners
// are dropped and _started is set, so a second event cannot deal again.
void BaseClassicMemory::onInit(platform::Event&) {
    if (_tutorial) _tutorial->unlisten(DisplayObject::kRemovedFromStage, this, &BaseClassicMemory::onInit);
    unlisten(DisplayObject::kAddedToStage, this, &BaseClassicMemory::onInit);
    _tutorial.reset();
    if (_started || destroyed()) return;
    _started = true;
    generateRandomItem();
}

void BaseClassicMemory::generateRandomItem() {
    auto keep = self<BaseClassicMemory>();
    const std::size_t assets = _itemArr.size() / 2;
    // A layout of fewer faces deals what it has.
    const std::size_t pairs = std::min<std::size_t>(Constants::NUMBER_OF_PAIR, assets);
    if (pairs < Constants::NUMBER_OF_PAIR)
        platform::log("BaseClassicMemory: ", pairs, " pairs of ", Constants::NUMBER_OF_PAIR, " to deal");
    std::vector<bool> drawn(assets, false);
    // Draws faces without repeats by trying again whenever a pick is already drawn or out of
    // range. It ends because pairs never exceeds assets; with no faces at all the loop is not
    // entered, so no empty range is drawn from.
    while (memCardArr.size() < pairs * 2) {
        const auto pick = Constants::getRandom(0, static_cast<double>(assets) - 1);
        if (pick < 0 || static_cast<std::size_t>(pick) >= assets || drawn[pick]) continue;
        drawn[pick] = true;
        auto first = std::static_pointer_cast<ClassicMemoryCard>(_itemArr[2 * pick]);
        auto second = std::static_pointer_cast<ClassicMemoryCard>(_itemArr[2 * pick + 1]);
        first->active = true;
        memCardArr.push_back(first);
        memCardArr.push_back(second);
    }
    const unsigned columns = Constants::CLASSIC_MEMORY_COLUMN_COUNT;
    // Counted from the full NUMBER_OF_PAIR, so a short deal keeps the same top margin and leaves
    // the last cells empty.
    const unsigned rows = Constants::NUMBER_OF_PAIR * 2 / columns;
    for (std::size_t i = 0; i < memCardArr.size(); ++i) {
        // The first term centres the grid: 6 columns start at 145 / 2 + 80 = 152.5, while 4
        // columns start at 435 / 2 + 80 = 297.5. The 6.0 makes the subtraction floating point, so
        // more than 6 columns would shift left, not wrap as unsigned.
        const double x = (145.0 + 145.0 * (6.0 - columns)) / 2 + 80 + double(i % columns) * 145;
        const double y = (220.0 + 220.0 * (5.0 - rows)) / 2 + 2 + double(i / columns) * 97;
        const auto& card = memCardArr[i];
        card->setPosition(x, y);
        card->setPickable(true);
        addChild(card);
        // The angle is stored with the cell, so after a shuffle a card takes the rotation that
        // belongs to its new place.
        _resolvedPosArr.push_back({x, y, card->rotation()});
    }
    shuffleCards(true);
    addTime();
    addCountStars();
}

// Hands out the cells by drawing from a copy of _resolvedPosArr and erasing what was drawn, so no
// two cards share one. Clearing _blocked here is what ends the block left standing by a last
// allowed miss.
void BaseClassicMemory::shuffleCards(bool firstDeal) {
    _clonePosArr = _resolvedPosArr;
    _blocked = false;
    std::weak_ptr<BaseClassicMemory> weak = self<BaseClassicMemory>();
    for (const auto& card : memCardArr) {
        if (_clonePosArr.empty()) break;
        auto drawn = Constants::getRandom(0, static_cast<double>(_clonePosArr.size()) - 1);
        drawn = std::clamp<int32_t>(drawn, 0, static_cast<int32_t>(_clonePosArr.size()) - 1);
        const ResolvedPos cell = _clonePosArr[drawn];
        _clonePosArr.erase(_clonePosArr.begin() + drawn);
        card->setRotation(cell.rot);
        // On a redeal a card cannot be picked until its glide ends; on the first deal it can be
        // picked while still moving.
        if (!firstDeal) card->setPickable(false);
        std::weak_ptr<ClassicMemoryCard> dealt = card;
        tweens().to(card, kGlideMs, {{"x", cell.x}, {"y", cell.y}},
                    platform::TweenOptions().owner(weak).onComplete([weak, dealt] {
                        auto game = weak.lock();
                        auto card = dealt.lock();
                        // While a pair is being checked the cards must stay locked; unblock() or
                        // the next shuffle restores them.
                        if (!game || !card || game->_blocked) return;
                        // A card picked in mid-glide is already half of the current try, so its
                        // arrival must not make it pickable again.
                        if (card != game->card1 && card != game->card2) card->setPickable(true);
                    }));
    }
}

void BaseClassicMemory::onSelectCard(CustomEvents& e) {
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // ignored instead of throwing.
    const auto* picked = std::any_cast<std::shared_ptr<ClassicMemoryCard>>(&e._data());
    if (!picked || !*picked || _blocked) return;
    auto card = *picked;
    // A redeal calls setPickable(true) on matched cards too, so the taken test is needed here as
    // well. The card1 test stops a card from being paired with itself, which twins() would accept.
    if (card->isTaken() || card == card1) return;
    card->setPickable(false);
    if (!card1) {
        card1 = card;
        card->startHideTween();
        return;
    }
    card2 = card;
    // Locks the whole board before the delay starts, so a third pick cannot replace card2 ahead of
    // the check.
    block();
    card->startHideTween();
    after(kCheckMs, [this] { checkCorrectPair(); });
}

// Settles the current try. A match marks both cards taken; a miss turns them again and costs one
// trial. The board is reopened here only if trials remain and cards are left to match: after a win
// it stays locked until the finish, and after the last miss until the redeal.
void BaseClassicMemory::checkCorrectPair() {
    if (!card1 || !card2) return;
    bool won = false;
    if (twins(*card1, *card2)) {
        card1->setIsTaken(true);
        card2->setIsTaken(true);
        won = std::all_of(memCardArr.begin(), memCardArr.end(),
                          [](const auto& card) { return card->isTaken(); });
        if (won) {
            if (Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL && _time && !playEnded())
                Constants::TIME_TO_POINTS = _time->currentStart();
            after(kFinishAfterWinMs, [this] { finishGame(); });
        }
    } else {
        card1->startHideTween();
        card2->startHideTween();
        ++currentBadTrial;
    }
    // An empty card1 is how onSelectCard() recognises the first pick of a try, so both must be
    // cleared before the board opens.
    card1.reset();
    card2.reset();
    // With trialCount at 3, the third miss makes 3 >= 3 and starts a redeal.
    if (currentBadTrial >= trialCount) {
        after(kGatherAfterMs, [this] { newCardDistribution(); });
    } else if (!won) {
        unblock();
    }
    addCountStars();
}

// Gathers the whole deal, matched cards included, at one point and restores the full count of
// trials. Taken cards keep their state, so progress survives the redeal.
void BaseClassicMemory::newCardDistribution() {
    for (const auto& card : memCardArr) tweens().to(card, kGlideMs, {{"x", kGatherX}, {"y", kGatherY}});
    currentBadTrial = 0;
    addCountStars();
    after(kDealAfterGatherMs, [this] { shuffleCards(false); });
}

void BaseClassicMemory::addCountStars() {
    for (const auto& star : _stars) star->removeFromParent();
    _stars.clear();
    // Guards the unsigned subtraction: 3 trials and 1 miss leave 2 stars, at x 23 and 58, and a
    // miss count above trialCount gives 0, not a huge number.
    const unsigned left = trialCount > currentBadTrial ? trialCount - currentBadTrial : 0;
    for (unsigned i = 0; i < left; ++i) {
        auto star = platform::make<platform::Bitmap>(library().pixels("silverStar"));
        star->smoothing = true;
        star->setPosition(kStarX + kStarStep * i, kStarY);
        addChild(star);
        _stars.push_back(star);
    }
}

void BaseClassicMemory::addTime() {
    auto& art = library();
    _time = std::make_shared<BaseTimeBar>(art.pixels("timeFrame"), kGameSeconds, 0, 0, 0, 0, 0,
                                          art.pixels("clock_bg"), 1, 1, 0, 0, false, art.pixels("progress"));
    _time->setPosition(512 - _time->width() / 2, kTimeY);
    _time->setCurrentTime(kGameSeconds);
    addChild(_time);
    _timeTxt = platform::make<TimerTextField>(kGameSeconds);
    _timeTxt->setPosition(kTimeTextX, kTimeY);
    addChild(_timeTxt);
    // The casual level still builds both displays, but hides them and leaves the bar's init()
    // uncalled.
    if (Constants::DIFFICULT_LEVEL == DifficultLevel::CASUAL) {
        _time->setVisible(false);
        _timeTxt->setVisible(false);
    } else {
        _time->init();
    }
}

void BaseClassicMemory::block() {
    _blocked = true;
    for (const auto& card : memCardArr) card->setPickable(false);
}

void BaseClassicMemory::unblock() {
    _blocked = false;
    for (const auto& card : memCardArr) card->setPickable(!card->isTaken());
}

// ---- The end -------------------------------------------------------------------------------------

void BaseClassicMemory::onButtonClicked(CustomEvents& e) {
    // The event comes through the shared EventManager, so other buttons' clicks arrive here too
    // and are told apart by name.
    if (ClickPayload::nameOf(e) != "on_skip_memory" || playEnded()) return;
    if (Constants::DIFFICULT_LEVEL != DifficultLevel::CASUAL) {
        auto clock = TimeManager::getInstance();
        if (!clock->isStop()) clock->pauseTime();
    }
    finishGame();
}

void BaseClassicMemory::btnClick(platform::MouseEvent&) {
    // Repeated clicks must not queue a second finish.
    if (_solving) return;
    _solving = true;
    makeSolution();
}

void BaseClassicMemory::makeSolution() {
    after(kFinishAfterSkipMs, [this] { finishGame(); });
}

void BaseClassicMemory::finishGame() {
    postSceneFinished();
}

// Runs a step later, provided the game still exists and is not destroyed. The locked pointer keeps
// the game alive during the step, which matters because callers capture a bare this. Spent delays
// are dropped first, so the list does not grow with each try.
void BaseClassicMemory::after(int64_t ms, std::function<void()> step) {
    std::weak_ptr<BaseClassicMemory> weak = self<BaseClassicMemory>();
    std::erase_if(_delays, [](const auto& delay) { return !delay->active(); });
    _delays.push_back(tweens().delayedCall(
        ms,
        [weak, step = std::move(step)] {
            if (auto game = weak.lock(); game && !game->destroyed()) step();
        },
        self<BaseClassicMemory>()));
}

void BaseClassicMemory::destroy() {
    if (destroyed()) return;
    auto keep = self<BaseClassicMemory>();
    EventManager::instance().unlisten(CustomEvents::BUTTON_CLICKED, this,
                                      &BaseClassicMemory::onButtonClicked);
    unlisten(DisplayObject::kAddedToStage, this, &BaseClassicMemory::onInit);
    if (_tutorial) _tutorial->unlisten(DisplayObject::kRemovedFromStage, this, &BaseClassicMemory::onInit);
    _tutorial.reset();
    for (const auto& delay : _delays) delay->kill();
    _delays.clear();
    // Goes through _itemArr, not memCardArr, so that cards left out of the deal are destroyed as
    // well.
    for (const auto& object : _itemArr) {
        auto card = std::static_pointer_cast<ClassicMemoryCard>(object);
        card->unlisten(CustomEvents::ITEM_TAKEN, this, &BaseClassicMemory::onSelectCard);
        card->destroy();
    }
    memCardArr.clear();
    card1.reset();
    card2.reset();
    if (_time) _time->destroy();
    if (_timeTxt) _timeTxt->destroy();
    _time.reset();
    _timeTxt.reset();
    _stars.clear();
    BaseMiniGame::destroy();
}
