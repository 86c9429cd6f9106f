#pragma once
#include <memory>

#include "core/CustomEvents.h"
#include "hoengine/LevelClockFollower.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

// The vanishing-picture modes' panel picture: once shown in a slot, its mask slides 4 px to the
// right on every clock tick, hiding the picture from its left edge, until at least 70 % is gone.
class DisappearingImage : public platform::Sprite {
public:
    static constexpr double kStep = 4;
    static constexpr double kHiddenShare = 0.7;

    explicit DisappearingImage(std::shared_ptr<platform::Bitmap> bm);
    void init() override;
    // Stops following the clock.
    void destroy();

    void setIsVisible(bool value) { _isVisible = value; }
    const std::shared_ptr<platform::Bitmap>& bm() const { return _bm; }
    const std::shared_ptr<platform::Sprite>& maska() const { return _maska; }
    bool following() const { return _clock.following(); }

private:
    void onTick(CustomEvents& e);

    std::shared_ptr<platform::Bitmap> _bm;
    std::shared_ptr<platform::Sprite> _maska;
    bool _isVisible = false;
    LevelClockFollower _clock;
};
