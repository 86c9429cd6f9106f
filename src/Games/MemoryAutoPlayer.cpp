/*
 * Plays either of two memory games by itself through simulated touches, one action at most for
 * each timer step. A step first closes an open window; only if there is none does it look at the
 * cards, remember the face-up ones and tap one. What it remembers carries over between steps:
 * places by face for BaseMemory, the cards themselves for BaseClassicMemory. The end of the scene
 * or of the time stops the timer and hands over one result line.
 */
#include "Games/MemoryAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "Games/BaseClassicMemory.h"
#include "Games/BaseMemory.h"
#include "Games/ClassicMemoryCard.h"
#include "Games/MemoryCard.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "display/MessageTextScreen.h"
#include "hoengine/PanelHo.h"
#include "platform/core/Runtime.h"
#include "platform/display/HitTest.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/time/Timer.h"

namespace {

platform::Runtime& runtime() {
    return platform::Runtime::current();
}

// A card lies still and flat: neither turning nor gliding.
bool settled(const platform::DisplayObject& card) {
    // A horizontal scale other than 1 means the card is in mid-turn; the tween check also catches
    // a card that moves at full width.
    return std::abs(card.scaleX() - 1) < 1e-6 && !runtime().tweens().isTweening(&card);
}

platform::Point centreOf(const platform::DisplayObject& card) {
    return card.localToGlobal({0, 0});
}

}  // namespace

bool MemoryAutoPlayer::plays(const BaseMiniGame& game) {
    return dynamic_cast<const BaseMemory*>(&game) || dynamic_cast<const BaseClassicMemory*>(&game);
}

MemoryAutoPlayer::MemoryAutoPlayer(std::weak_ptr<BaseMiniGame> game, Result onResult)
    : _game(std::move(game)), _onResult(std::move(onResult)) {}

MemoryAutoPlayer::~MemoryAutoPlayer() {
    stop();
}

void MemoryAutoPlayer::init() {
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::SCENE_FINISHED, this, &MemoryAutoPlayer::onSceneFinished);
    bus.listen(CustomEvents::TIME_END, this, &MemoryAutoPlayer::onTimeEnd);
    _timer = platform::Timer::create(kStepMs);
    _timer->listen(platform::Timer::kTimer, this, &MemoryAutoPlayer::onStep);
    _timer->start();
}

void MemoryAutoPlayer::stop() {
    // Stop may run more than once, from a step, from finish and from the destructor, so the timer
    // is dropped after the first.
    if (_timer) {
        _timer->stop();
        _timer->unlisten(platform::Timer::kTimer, this, &MemoryAutoPlayer::onStep);
        _timer.reset();
    }
    // The destructor may run when no runtime is current; the bus is then left alone.
    if (platform::Runtime::hasCurrent()) {
        auto& bus = EventManager::instance();
        bus.unlisten(CustomEvents::SCENE_FINISHED, this, &MemoryAutoPlayer::onSceneFinished);
        bus.unlisten(CustomEvents::TIME_END, this, &MemoryAutoPlayer::onTimeEnd);
    }
}

bool MemoryAutoPlayer::running() const {
    return _timer && _timer->running();
}

void MemoryAutoPlayer::onStep(platform::Event&) {
    auto game = _game.lock();
    if (!game || game->destroyed()) {
        stop();
        return;
    }
    // Closing a window uses up the step, so cards are read and tapped only once no window can be
    // closed.
    if (closeWindow()) return;
    if (auto* cards = dynamic_cast<BaseMemory*>(game.get()))
        playCards(*cards);
    else if (auto* pairs = dynamic_cast<BaseClassicMemory*>(game.get()))
        playPairs(*pairs);
}

// The topmost window on the stage is closed on its OK.
bool MemoryAutoPlayer::closeWindow() {
    auto& stage = runtime().stage();
    const auto windows = stage.children();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto* window = dynamic_cast<MessageTextScreen*>(it->get());
        if (!window || window->destroyed() || !window->visible()) continue;
        // A window without a "tutHide" graphic is itself the target of the tap.
        const auto ok = window->_graphDic.find("tutHide");
        const platform::DisplayObject& target = ok != window->_graphDic.end() && ok->second
                                                    ? *ok->second
                                                    : static_cast<platform::DisplayObject&>(*window);
        // When no point reaches the target, the search goes on with the window below.
        if (auto at = platform::hittest::pointReaching(stage, target)) {
            tap(*at);
            return true;
        }
    }
    return false;
}

// Watches the table and picks, one card a step, the remembered cards of the panel's pictures.
void MemoryAutoPlayer::playCards(BaseMemory& game) {
    const auto cards = game.cards();
    std::size_t faceUp = 0;
    for (const auto& card : cards) {
        if (!card->onStage() || card->getActualStat() != MemoryCard::kFaceUp || !settled(*card)) continue;
        ++faceUp;
        // The place is remembered, not the card, and a later showing overwrites it. A card still
        // gliding would leave a point where it does not come to rest, hence the settled check.
        _seenAt[card->face()] = centreOf(*card);
    }
    // A table shown face up is a new attempt: the picks so far are over.
    if (faceUp > Constants::CLICKED_COUNT) _picked.clear();
    // Comes after the watching, so faces are remembered even while there is no panel.
    if (!game._panel) return;
    std::vector<std::string> wanted;
    for (const auto& entry : game._panel->hoItemArr()) {
        if (wanted.size() == PanelHo::kSlots) break;
        wanted.push_back(entry->name);
    }
    // New pictures in the panel start a new round of picks, but the remembered places are kept.
    if (wanted != _wanted) {
        _wanted = wanted;
        _picked.clear();
    }
    auto& stage = runtime().stage();
    for (const auto& face : _wanted) {
        if (_picked.count(face)) continue;
        const auto seen = _seenAt.find(face);
        if (seen == _seenAt.end()) return;  // not seen yet: wait for the next showing
        // Looks up what a touch at that point would hit now. Anything other than a card there
        // gives null, and the step waits. Later faces are not tried, so the picks follow the
        // panel's order.
        auto* card = dynamic_cast<MemoryCard*>(platform::hittest::targetAt(stage, seen->second));
        if (!card || !card->takesTaps() || !settled(*card)) return;  // the table is not ready for picks
        _picked.insert(face);
        tap(seen->second);
        return;
    }
}

// One card a step: a known pair first, else an unknown card, and after a first pick its twin when
// it has been seen.
void MemoryAutoPlayer::playPairs(BaseClassicMemory& game) {
    // A full row of stars again means the table was gathered and dealt anew.
    if (game.stars().size() > _stars && _stars != 0) _seenCards.clear();
    // Kept for the next step's comparison: going from 1 star to 3 clears the memory, while a
    // previous count of 0 does not.
    _stars = game.stars().size();
    std::shared_ptr<ClassicMemoryCard> turned;
    std::size_t up = 0;
    for (const auto& card : game.memCardArr) {
        if (card->isTaken() || !card->visible() || !card->faceUp()) continue;
        ++up;
        auto& seen = _seenCards[card->face()];
        // Compared by card, not by face, so both cards of a pair get their own entry and neither
        // is entered twice.
        const bool known =
            std::any_of(seen.begin(), seen.end(), [&](const auto& w) { return w.lock() == card; });
        if (!known) seen.push_back(card);
        // A card still turning counts in up but is not set as turned, so the branch for one open
        // card waits for it to settle.
        if (settled(*card)) turned = card;
    }
    if (up >= 2) return;  // a turn being checked
    const auto available = [](const std::shared_ptr<ClassicMemoryCard>& card) {
        return card && card->pickable() && !card->isTaken() && !card->faceUp() && settled(*card);
    };
    const auto known = [this](const std::shared_ptr<ClassicMemoryCard>& card) {
        const auto seen = _seenCards.find(card->face());
        if (seen == _seenCards.end()) return false;
        return std::any_of(seen->second.begin(), seen->second.end(),
                           [&](const auto& w) { return w.lock() == card; });
    };
    if (up == 1) {
        if (!turned) return;
        // If no twin is known or reachable, control falls through to the unknown cards below.
        for (const auto& twin : _seenCards[turned->face()]) {
            auto card = twin.lock();
            if (card != turned && available(card) && tapCard(*card)) return;
        }
    } else {
        for (auto& [face, seen] : _seenCards) {
            std::vector<std::shared_ptr<ClassicMemoryCard>> ready;
            for (const auto& w : seen)
                if (auto card = w.lock(); available(card)) ready.push_back(card);
            // Taps only the first card of a known pair. On a later step it is the one open card,
            // and the branch above finds its twin.
            if (ready.size() >= 2 && tapCard(*ready[0])) return;
        }
    }
    // An unknown card comes before a known one because turning it adds to the memory.
    for (const auto& card : game.memCardArr) {
        if (available(card) && !known(card) && tapCard(*card)) return;
    }
    // Last resort, when no unknown card can be tapped: any available card keeps the game moving.
    for (const auto& card : game.memCardArr) {
        if (available(card) && tapCard(*card)) return;
    }
}

bool MemoryAutoPlayer::tapCard(const ClassicMemoryCard& card) {
    auto at = platform::hittest::pointReaching(runtime().stage(), card);
    // False lets the caller go on to the next card when this one is covered.
    if (!at) return false;
    tap(*at);
    return true;
}

void MemoryAutoPlayer::tap(platform::Point stagePoint) {
    // The touch may end the game and release the player from within, so it is held until the
    // release has been sent.
    auto keep = self<MemoryAutoPlayer>();
    auto& input = runtime().input();
    input.press(stagePoint, platform::PointerInput::Kind::Touch);
    input.release(stagePoint, platform::PointerInput::Kind::Touch);
}

void MemoryAutoPlayer::onSceneFinished(CustomEvents&) {
    finish("finished");
}

void MemoryAutoPlayer::onTimeEnd(CustomEvents&) {
    finish("time up");
}

void MemoryAutoPlayer::finish(const std::string& outcome) {
    // The first outcome stands: a scene end after the time has run out changes nothing.
    if (_result) return;
    auto keep = self<MemoryAutoPlayer>();
    stop();
    // Stored before the callback, so a second call from inside it returns early. The line reads,
    // for example, "autoplay: finished, points 120, time bonus 30".
    _result = "autoplay: " + outcome + ", points " + std::to_string(Constants::TEMP_SCORE_POINTS) +
              ", time bonus " + std::to_string(Constants::TIME_TO_POINTS);
    if (_onResult) _onResult(*_result);
}
