#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Games/BaseMiniGame.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"

class CustomEvents;
class DynamicText;
class FDItem;
class HintBtn;
class MemoScreenTimeBar;
class TimerTextField;
namespace platform {
class Event;
class MouseEvent;
class Tween;
}  // namespace platform

// Find the differences: a room shown twice, as laid out in the left half of the screen and
// mirrored in the right half, so the halves face each other across the centre line. Ten objects
// are the differences, each shown in one half and missing from the other. A drag scrolls both
// halves together; a tap on either copy of a difference finds it: both copies show and are
// marked and a star goes. All ten before the 300-second clock runs out win, with the seconds left
// as the time bonus; Skip wins at once without one. A single hint scrolls to the first difference
// left and makes it glow. In the first four missions a tutorial page comes first.
//
// The level clock stands still from the last find on, so a time-out never follows a win.
class BaseFDGames : public BaseMiniGame {
public:
    static constexpr double kSpeed = 0.07;
    static constexpr double kHalfWidth = 512;
    static constexpr double kSideY = -84;
    static constexpr double kMaskHeight = 768;
    static constexpr int kSeconds = 300;
    static constexpr int64_t kFinishDelayMs = 2000;
    static constexpr int64_t kHintScrollMs = 500;
    static constexpr int64_t kMarkMs = 1000;
    static constexpr int kMarkFrame = 20;
    static constexpr double kTakeVolume = 0.5;
    static constexpr unsigned kTutorialMissions = 4;

    BaseFDGames();
    void init() override;
    void destroy() override;

    const std::shared_ptr<platform::Sprite>& side1() const { return side_1; }
    const std::shared_ptr<platform::Sprite>& side2() const { return side_2; }
    const std::shared_ptr<platform::Bitmap>& background() const { return deco_1; }
    // Side-1 copies of every object, in layout order.
    const std::vector<std::shared_ptr<platform::DisplayObject>>& objects() const { return _itemArr; }
    // The shown copy of every difference still to find, in draw order.
    const std::vector<std::shared_ptr<platform::DisplayObject>>& differencesLeft() const {
        return _hoItemArr;
    }
    std::shared_ptr<FDItem> copy(const std::string& name) const;
    std::shared_ptr<FDItem> twinOf(const FDItem& copy) const;
    unsigned numberOfDifferences() const { return _numberOfDifferences; }
    const std::vector<std::shared_ptr<platform::Bitmap>>& starPictures() const { return stars; }
    const std::shared_ptr<MemoScreenTimeBar>& timeBar() const { return _time; }
    const std::shared_ptr<TimerTextField>& timeText() const { return _timeTxt; }
    const std::shared_ptr<HintBtn>& hintButton() const { return _hint1_btn; }
    const std::shared_ptr<DynamicText>& hintCounter() const { return _singleHintText; }
    bool built() const { return _built; }

protected:
    // Each level's document.
    virtual void prepareXml() {}
    void unknownType() override;
    void graphicsAdded() override;
    void onPlayEnded() override;

private:
    void onInit();
    void onAddedToStage(platform::Event& e);
    void onTutorialGone(platform::Event& e);
    void buildBackground();
    void buildObject();
    void putSidesOnTop();
    void generateRandomItem();
    void addTime();
    void AddCountStars();
    void addHints();
    void onPress(platform::MouseEvent& e);
    void onMove(platform::MouseEvent& e);
    void onRelease(platform::MouseEvent& e);
    void onFrame(platform::Event& e);
    void dragBy(double pointerX);
    void clampSides();
    void itemClicked(CustomEvents& e);
    void markFound(FDItem& copy);
    void onButtonClicked(CustomEvents& e);
    void onHitClick();
    void skip();
    void stopListening();

    std::shared_ptr<platform::Sprite> side_1, side_2;
    std::shared_ptr<platform::Sprite> _mask1, _mask2;
    std::shared_ptr<platform::Bitmap> deco_1;
    double speed = kSpeed;
    bool isDown = false;
    platform::Point startPoint;
    platform::Matrix matrix1, matrix2;
    // The latest move of this frame: moves are applied once a frame, whatever the device sends.
    std::optional<double> _pendingMoveX;
    unsigned _numberOfDifferences;
    std::vector<std::shared_ptr<platform::Bitmap>> stars;
    std::shared_ptr<MemoScreenTimeBar> _time;
    std::shared_ptr<TimerTextField> _timeTxt;
    std::shared_ptr<HintBtn> _hint1_btn;
    std::shared_ptr<DynamicText> _singleHintText;
    std::shared_ptr<platform::DisplayObject> _tutorial;
    std::shared_ptr<platform::Sprite> _frame;
    std::shared_ptr<platform::Tween> _finish;
    std::vector<std::shared_ptr<FDItem>> _chosen;
    bool _built = false;
    bool _won = false;
    bool _stageListening = false;
};
