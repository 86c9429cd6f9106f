#pragma once
#include "hoengine/HoItem.h"

// A gem lying in the room. It takes taps from the start; tapped, it flies to the middle of the
// screen and on to the gem counter at the top, and only when it lands does it add 25 points and
// one gem to the scene's tally (CHANGE_GEMS_COUNT on the bus). A gem stopped in flight adds nothing.
class GemItem : public HoItem {
public:
    static constexpr int64_t kFirstLegMs = 800;
    static constexpr int64_t kPauseMs = 400;
    static constexpr int64_t kSecondLegMs = 800;
    static constexpr double kFlightScale = 1.2;
    static constexpr int32_t kPoints = 25;
    static constexpr double kMiddleX = 512, kMiddleY = 150;
    static constexpr double kCounterX = 512, kCounterY = 5;

    explicit GemItem(std::shared_ptr<const platform::PixelData> picture);
    void init() override;

    void onItemClick(platform::MouseEvent& click) override;
    void destroy() override;

private:
    // The position in the room that shows the gem's origin at a stage point, by the room's
    // position and the zoom as they are now.
    platform::Point roomPointOf(double stageX, double stageY) const;
    void secondLeg();
    void landed();
};
