#pragma once
#include <memory>

#include "display/BaseTimeBar.h"

class Text;

// The level clock of the top panel: a countdown bar in minutes and seconds that turns red and
// blinks from the tick that brings it to exactly 30 s until time is added above 30 s, and that
// holds the gift zone, whose box gives way to "TAP FOR GIFT" once the time left, less a margin of
// 5 s, falls below the gift threshold of the level.
class PanelTimeBar : public BaseTimeBar {
public:
    static constexpr int kFadeTime = 30;
    static constexpr double kGiftsTimeMarker = 0.3;
    static constexpr int kGiftMargin = 5;
    static constexpr double kCorner = 5;

    PanelTimeBar(std::shared_ptr<const platform::PixelData> frame, int start, uint32_t fillColor, double fillX,
                 double fillY, double fillWidth, double fillHeight,
                 std::shared_ptr<const platform::PixelData> background, unsigned frequency, double alpha, int end,
                 double rotation, bool isTimeText, std::shared_ptr<const platform::PixelData> progressBarGraph,
                 bool isHourFormat, bool isGift);

    void onTick(CustomEvents& e) override;
    // After time was added: the red state ends once more than 30 s are left.
    void checkFade();
    void destroy() override;

    bool isGift() const { return _isGift; }
    bool isRed() const { return _redProgress && _redProgress->parent(); }
    const std::shared_ptr<Text>& tapText() const { return _tapText; }
    const std::shared_ptr<platform::Bitmap>& box() const { return _box; }
    const std::shared_ptr<platform::Sprite>& giftProgress() const { return _giftProgress; }
    // The count from which "TAP FOR GIFT" shows lies below this, less the margin.
    static int giftThreshold(int levelTime);

private:
    std::shared_ptr<platform::Sprite> maskLike() const;
    void giftZone();

    std::shared_ptr<platform::Bitmap> _redProgress;
    std::shared_ptr<platform::Sprite> _mask2;
    bool _isGift;
    std::shared_ptr<platform::Sprite> _giftProgress;
    std::shared_ptr<platform::Sprite> _giftMask;
    std::shared_ptr<platform::Bitmap> _box;
    std::shared_ptr<Text> _tapText;
    bool runOnce = true;
};
