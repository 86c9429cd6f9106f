#pragma once
#include <cstdint>
#include <memory>

#include "hoengine/BaseItem.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelData.h"

class Ball;
namespace platform {
class DisplayObjectContainer;
class Tween;
}  // namespace platform

// One copy of an object of the find-the-differences game, in one half of the screen. A tap on
// it while it is active posts ITEM_CLICKED on itself with itself, once. Asked for a hint it
// glows orange inside a ring of sparkles that stands where its centre will be once its half has
// scrolled there.
class FDItem : public BaseItem {
public:
    static constexpr uint32_t kHintColour = 0xFF9933;
    static constexpr int64_t kGlowDelayMs = 500;
    static constexpr int64_t kGlowMs = 800;
    static constexpr double kRingRadius = 80;
    // The halves stand this far up the screen.
    static constexpr double kSideY = -84;

    // The copy shows the picture; a mirrored copy shows it flipped left to right, in the same box.
    explicit FDItem(std::shared_ptr<const platform::PixelData> picture, bool mirrored = false);

    void onItemClick(platform::MouseEvent& click) override;
    void showHint(bool showLup = false) override;
    // The glow of the hint: it rises after a moment, then fades by itself.
    void markFilter();
    void destroy() override;

    const std::shared_ptr<platform::Bitmap>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<platform::Bitmap> texture);
    // Position plus half the bounds (picture and tap square), in its half's coordinates.
    platform::Point centre() const;

    // Where a hint's ring goes (the game screen) and where the copy's half is scrolling to.
    void setHintPlace(std::weak_ptr<platform::DisplayObjectContainer> ringLayer, double sideTargetX) {
        _ringLayer = std::move(ringLayer);
        _sideTargetX = sideTargetX;
    }

    // The ring this copy shows, while it sparkles.
    std::shared_ptr<Ball> ball;

private:
    void hideBlur();
    void stopRing();

    std::shared_ptr<platform::Bitmap> _texture;
    std::weak_ptr<platform::DisplayObjectContainer> _ringLayer;
    double _sideTargetX = 0;
    std::shared_ptr<platform::Tween> _glow;
};
