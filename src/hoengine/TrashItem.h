#pragma once
#include <memory>

#include "display/IDestroyable.h"
#include "platform/display/PixelData.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

// A decoy in the room: tapped, it fades and grows away and leaves. It is no findable object, so
// the tap still counts as a miss.
class TrashItem : public platform::Sprite, public virtual IDestroyable {
public:
    static constexpr int64_t kVanishMs = 700;
    static constexpr double kVanishScale = 1.2;

    explicit TrashItem(std::shared_ptr<const platform::PixelData> picture);
    void init() override;
    // Stops listening and vanishing. A second call does nothing.
    void destroy() override;

private:
    void onClick(platform::MouseEvent& click);
    void vanished();

    bool _destroyed = false;
};
