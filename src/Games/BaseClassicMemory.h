#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Games/BaseMiniGame.h"
#include "core/CustomEvents.h"

class BaseTimeBar;
class ClassicMemoryCard;
class TimerTextField;
namespace platform {
class Bitmap;
class Tween;
}  // namespace platform

// The pair memory game: fifteen pairs of cards face down on 6 x 5 cells; two cards a turn; a pair
// leaves the table, two different cards turn back and cost one of the ten stars; with no star
// left the table is gathered and dealt anew. Every pair found wins, with the seconds left on its
// 300-second bar as the time bonus. A level class gives the card faces (prepareXml).
class BaseClassicMemory : public BaseMiniGame {
public:
    static constexpr int64_t kGlideMs = 700;
    static constexpr int64_t kCheckMs = 2000;
    static constexpr int64_t kGatherAfterMs = 1500;
    static constexpr int64_t kDealAfterGatherMs = 1200;
    static constexpr int64_t kFinishAfterWinMs = 2000;
    static constexpr int64_t kFinishAfterSkipMs = 1500;
    static constexpr int kGameSeconds = 300;
    static constexpr double kGatherX = 512, kGatherY = 300;

    void init() override;

    std::shared_ptr<ClassicMemoryCard> card1, card2;
    unsigned trialCount = 10;
    unsigned currentBadTrial = 0;
    // The dealt cards, pair by pair.
    std::vector<std::shared_ptr<ClassicMemoryCard>> memCardArr;
    std::shared_ptr<BaseTimeBar> _time;
    std::shared_ptr<TimerTextField> _timeTxt;

    const std::vector<std::shared_ptr<platform::Bitmap>>& stars() const { return _stars; }
    const std::vector<ResolvedPos>& cells() const { return _resolvedPosArr; }
    void destroy() override;

protected:
    virtual void prepareXml() {}
    // An "m" asset becomes the two cards of a pair, not yet on the table.
    void unknownType() override;
    void btnClick(platform::MouseEvent& click) override;

private:
    void onInit(platform::Event& e);
    void generateRandomItem();
    void shuffleCards(bool firstDeal);
    void onSelectCard(CustomEvents& e);
    void checkCorrectPair();
    void newCardDistribution();
    void addCountStars();
    void addTime();
    void onButtonClicked(CustomEvents& e);
    void makeSolution();
    void finishGame();
    // Picks are open again for every card still on the table.
    void unblock();
    void block();
    void after(int64_t ms, std::function<void()> step);

    std::vector<ResolvedPos> _clonePosArr;
    std::vector<std::shared_ptr<platform::Bitmap>> _stars;
    std::vector<std::shared_ptr<platform::Tween>> _delays;
    std::shared_ptr<platform::DisplayObject> _tutorial;
    bool _blocked = false;
    bool _started = false;
    bool _solving = false;
};
