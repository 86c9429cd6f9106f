#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Games/BaseMiniGame.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"

class BaseTimeBar;
class CustomEvents;
class PieceSwap;
class TimerTextField;
namespace platform {
class Tween;
}

// The swap puzzle: the level's picture shows whole, then is cut into 6 x 5 pieces that glide
// apart; the player picks two pieces at a time and they change places. A piece that arrives home
// loses its grey, locks and earns a point; every piece at home wins, with the seconds left on
// the 300-second bar as the time bonus. Skip glides every piece home and wins without points.
//
// Pieces are cut from the picture's real size (floor(width / 6) x floor(height / 5)), so a
// picture made to fit the frame's opening, between the top of the board and the bar, keeps the
// whole board in sight; the board stands in the middle of the stage's width.
class SwapPuzzle : public BaseMiniGame {
public:
    static constexpr unsigned kColumns = 6;
    static constexpr unsigned kRows = 5;
    static constexpr int kSeconds = 300;
    static constexpr int64_t kShowMs = 2000;
    static constexpr int64_t kFadeMs = 600;
    static constexpr int64_t kShuffleAtMs = 3000;
    static constexpr int64_t kShuffleGlideMs = 800;
    static constexpr int64_t kSwapGlideMs = 600;
    static constexpr int64_t kFinishDelayMs = 1000;
    static constexpr double kSwapVolume = 0.6;
    static constexpr double kTimeY = 570;
    static constexpr double kTimeTextX = 472;
    static constexpr double kStageWidth = 1024;

    // What the game knows of one piece: its home and where the shuffle sent it.
    struct Place {
        platform::Point home;
        std::shared_ptr<PieceSwap> piece;
        platform::Point target;
    };

    SwapPuzzle();
    void init() override;
    void checkStarsInButton(unsigned sceneNum) override;
    void destroy() override;

    const std::vector<std::shared_ptr<PieceSwap>>& pieces() const { return _bmpPartsArr; }
    const std::vector<Place>& places() const { return _validatePositionArr; }
    const std::shared_ptr<PieceSwap>& firstPick() const { return _piece_one; }
    const std::shared_ptr<BaseTimeBar>& timeBar() const { return _time; }
    const std::shared_ptr<TimerTextField>& timeText() const { return _timeTxt; }
    bool started() const { return _started; }
    bool solved() const;
    // The stars a finish earns now: by the seconds left in normal play, else 3.
    unsigned rating() const;

protected:
    // Each level's document.
    virtual void prepareXml() {}
    void unknownType() override;
    void graphicsAdded() override;
    void onPlayEnded() override;

private:
    void startGame();
    void preparePuzzle();
    void addTime();
    void shufflePiecePos();
    void onPuzzlePlaced(CustomEvents& e);
    void swapPlaces(const std::shared_ptr<PieceSwap>& one, const std::shared_ptr<PieceSwap>& two);
    void checkCorrect(const std::shared_ptr<PieceSwap>& one, const std::shared_ptr<PieceSwap>& two);
    bool testPiece(PieceSwap& piece);
    void checkAllCorrect();
    void dispatchCall();
    void onButtonClicked(CustomEvents& e);
    void onTimeEnd(CustomEvents& e);
    void skipBtnClick();
    void makeSolution();
    // Just beneath the frame, over every other piece.
    void raise(PieceSwap& piece);
    void glide(const std::shared_ptr<PieceSwap>& piece, platform::Point to, int64_t ms, bool linear,
               std::function<void()> done);
    void onTutorialGone(platform::Event& e);
    std::shared_ptr<platform::DisplayObject> built(const std::string& key) const;

    std::vector<std::shared_ptr<PieceSwap>> _bmpPartsArr;
    std::vector<Place> _validatePositionArr;
    std::shared_ptr<PieceSwap> _piece_one, _piece_two;
    std::shared_ptr<platform::Bitmap> _bg;
    std::shared_ptr<platform::Sprite> _frame;  // holds `wood`, letting taps through
    std::shared_ptr<BaseTimeBar> _time;
    std::shared_ptr<TimerTextField> _timeTxt;
    std::shared_ptr<platform::DisplayObject> _tutorial;
    std::shared_ptr<platform::Tween> _shuffle, _finish;
    bool _started = false;
    bool _finishing = false;
};
