#pragma once
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

// The two-picture music switch. Each tap flips the pictures, renames the switch "music_on" (the
// up picture showing) or "music_off", and posts BUTTON_CLICKED at once: no movement, no sound.
class SwitchButton : public platform::Sprite {
public:
    SwitchButton(std::shared_ptr<const platform::PixelData> up, std::shared_ptr<const platform::PixelData> down);
    void init() override;

    // Shows or hides the two pictures; posts nothing and keeps the name.
    void setUpSwitch(bool isUp, bool isDown);
    void destory();

    const std::shared_ptr<platform::Bitmap>& upPicture() const { return _up; }
    const std::shared_ptr<platform::Bitmap>& downPicture() const { return _down; }

private:
    void onAddedToStage(platform::Event& e);
    void onClick(platform::MouseEvent& e);

    std::shared_ptr<platform::Bitmap> _up, _down;
    bool _placed = false;
    bool _destroyed = false;
};
