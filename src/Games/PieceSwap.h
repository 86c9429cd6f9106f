#pragma once
#include <cstdint>
#include <memory>

#include "display/IDestroyable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "platform/display/PixelData.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

// One piece of the swap puzzle: its part of the picture and its home. While it takes taps, a tap
// posts ITEM_TAKEN on the piece with the piece as data. A new piece takes none.
class PieceSwap : public platform::Sprite, public virtual IDestroyable {
public:
    static constexpr uint32_t kMarkColour = 0x191900;
    static constexpr double kMarkAmount = 0.7;
    static constexpr uint32_t kAwayColour = 0xCCCCCC;
    static constexpr double kAwayAmount = 0.4;

    PieceSwap(std::shared_ptr<const platform::PixelData> picture, platform::Point correctPos);

    void addListeners();
    void removeListeners();
    bool listening() const { return _listening; }
    // The picked look.
    void setMark();
    // The grey look of a piece away from home.
    void unMark();
    // Untappable and detached. A second call does nothing.
    void destroy() override;

    platform::Point _correctPos;
    const std::shared_ptr<platform::Bitmap>& texture() const { return _texture; }

private:
    void onClick(platform::MouseEvent& click);

    std::shared_ptr<platform::Bitmap> _texture;
    bool _listening = false;
    bool _destroyed = false;
};
