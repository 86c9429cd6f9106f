#pragma once
#include <memory>
#include <string>
#include <vector>

#include "hoengine/BaseItem.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelData.h"

class Ball;
namespace platform {
class Tween;
}

// A hidden object on its picture, whose origin is the picture's top-left corner. Found, it turns
// orange, shatters and shrinks, and posts ITEM_CLICKED at once and ITEM_TAKEN one second later,
// each on itself with the object as data. Asked for a hint it glows with a sparkle ring.
class HoItem : public BaseItem {
public:
    static constexpr uint32_t kFoundTint = 0xE0611E;
    static constexpr double kFoundTintAmount = 0.6;
    static constexpr int64_t kShrinkMs = 600;
    static constexpr int64_t kHideAfterShrinkMs = 400;
    static constexpr double kShrunkScale = 0.4;
    static constexpr uint32_t kHintColour = 0xFF9933;
    static constexpr int64_t kGlowMs = 800;
    static constexpr double kRingRadius = 80;

    explicit HoItem(std::shared_ptr<const platform::PixelData> picture = nullptr);

    void onItemClick(platform::MouseEvent& click) override;
    void showHint(bool showLup = false) override;
    // The rising glow of one highlight; the glow fades by itself once risen.
    void markFilter();
    // The word the panel shows: the label in lower case, by the language's rules.
    std::string getPanelText() const;
    void setIsHide(bool value);
    bool wasHided() const { return _wasHided; }
    void setWasHided(bool value) { _wasHided = value; }
    void destroy() override;

    const std::shared_ptr<platform::Bitmap>& texture() const { return _texture; }
    // Highlights whose glow is rising or fading.
    std::size_t highlightCount() const { return _highlights.size(); }

    // The sparkle ring and magnifier of the latest highlight, while it shows them.
    std::shared_ptr<Ball> ball;
    std::shared_ptr<platform::Bitmap> lup;

protected:
    // The found animation, without the events.
    void itemTaken();

    std::shared_ptr<platform::Bitmap> _texture;
    bool _wasHided = false;

private:
    // One hint on this object: its own ring, magnifier and glow.
    struct Highlight {
        std::shared_ptr<Ball> ring;
        std::shared_ptr<platform::Bitmap> magnifier;
        std::shared_ptr<platform::Tween> glow;
    };
    void hideBlur(const std::shared_ptr<Highlight>& highlight);
    void endHighlight(const std::shared_ptr<Highlight>& highlight);
    void stopRing(Highlight& highlight);
    void dropHighlights();
    void postOnSelf(const std::string& type);

    std::vector<std::shared_ptr<Highlight>> _highlights;
};
