#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Games/BaseMiniGame.h"
#include "core/CustomEvents.h"

class Button;
class MemoryCard;
class PanelHo;
namespace platform {
class Tween;
}

// The card memory game. Thirty cards lie face down on a table of 6 x 5 cells; twelve of them are
// targets, three at a time in the item panel. Before every attempt the table is shown face up for
// a while; the player then picks the three cards of the panel's pictures from memory. A right pick
// takes them off and brings the next three; a second wrong pick in a row gathers the table and
// deals it again. All targets found wins; in normal difficulty a 120-second clock in the panel
// gives the time points and the stars. A level class gives the table (prepareXml).
class BaseMemory : public BaseMiniGame {
public:
    static constexpr double kCellX = 152.5, kCellY = 50.5, kCellWidth = 145, kCellHeight = 97;
    static constexpr unsigned kColumns = 6;
    static constexpr double kGatherX = 512, kGatherY = 300;
    static constexpr int64_t kDealMs = 700;
    static constexpr int64_t kAfterRightMs = 1000;
    static constexpr int64_t kTurnBackMs = 1000;
    static constexpr int64_t kGatherAfterMs = 1000;
    static constexpr int64_t kDealAfterGatherMs = 1200;
    static constexpr int64_t kFinishAfterWinMs = 2000;
    static constexpr int64_t kFinishAfterSkipMs = 1500;
    static constexpr double kSkipX = 795;
    static constexpr double kPanelClockDrop = 4;
    static constexpr double kPickVolume = 0.6;

    void init() override;

    // Wrong picks in a row that gather and deal the table again, and those so far.
    unsigned trialCount = 2;
    unsigned currentBadTrial = 0;
    unsigned _cardCount = 0;
    int _clickCount = 3;
    std::shared_ptr<PanelHo> _panel;
    std::shared_ptr<Button> _skipBtn;

    // Rates the play by the clock (normal difficulty; else 3) and raises the slot's best stars.
    void checkStarsInButton(unsigned sceneNum) override;
    void destroy() override;

    // Every card in layout order, found ones too; the targets still to find, the panel's first.
    std::vector<std::shared_ptr<MemoryCard>> cards() const;
    std::vector<std::shared_ptr<MemoryCard>> targets() const;
    const std::vector<ResolvedPos>& cells() const { return _resolvedPosArr; }

protected:
    // The level assigns its layout document to `_xmlA`.
    virtual void prepareXml() {}
    // An "m" asset becomes a card in the next cell.
    void unknownType() override;
    void preparePanel();

private:
    void onInit(platform::Event& e);
    void start();
    void onSkip(platform::MouseEvent& e);
    void generateRandomItem();
    void shuffleCards();
    void onSelectCard(CustomEvents& e);
    void checkCorrectPair();
    void newCardDistribution();
    void makeSolution();
    void finishGame();
    void removeAllListeners();
    void addAllListeners();
    void addListenerTo(MemoryCard& card);
    void showAllCards();
    void onScaleTweenComplete(CustomEvents& e);
    void hideCards();
    void onScaleComplete(CustomEvents& e);
    void flip(const std::vector<std::shared_ptr<platform::DisplayObject>>& cards);
    // A step of the game after `ms`, cancelled by the teardown.
    void after(int64_t ms, std::function<void()> step);
    void listenToFlips(void (BaseMemory::*handler)(CustomEvents&));
    void stopListeningToFlips();

    std::vector<ResolvedPos> _clonePosArr;
    std::vector<std::shared_ptr<MemoryCard>> _clickedCards;
    // The panel's pictures, which the panel takes from the front as targets are found.
    std::shared_ptr<std::vector<std::shared_ptr<platform::DisplayObject>>> _itemsToPanelSlots;
    std::vector<std::shared_ptr<platform::Tween>> _delays;
    std::shared_ptr<platform::DisplayObject> _tutorial;
    bool _started = false;
};
