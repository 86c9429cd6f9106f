/*
 * Keeps the music switch's state in the visibility of its two stacked pictures, with no separate
 * on/off field. Taps are heard only after the switch first reaches the stage, and destory() ends
 * both subscriptions, whichever is active.
 */
#include "display/SwitchButton.h"

#include "core/CustomEvents.h"
#include "core/EventManager.h"

SwitchButton::SwitchButton(std::shared_ptr<const platform::PixelData> up,
                           std::shared_ptr<const platform::PixelData> down)
    : _up(platform::make<platform::Bitmap>(std::move(up))), _down(platform::make<platform::Bitmap>(std::move(down))) {
    _up->smoothing = _down->smoothing = true;
    _down->setVisible(false);
}

void SwitchButton::init() {
    addChild(_down);
    addChild(_up);
    listen(DisplayObject::kAddedToStage, this, &SwitchButton::onAddedToStage);
}

void SwitchButton::onAddedToStage(platform::Event&) {
    if (_placed || _destroyed) return;
    // One-shot: coming back to the stage later does not add a second click listener.
    _placed = true;
    unlisten(DisplayObject::kAddedToStage, this, &SwitchButton::onAddedToStage);
    listen(platform::MouseEvent::kClick, this, &SwitchButton::onClick);
}

// The flags are independent and a tap inverts each on its own, so pass opposite values to keep
// exactly one picture showing.
void SwitchButton::setUpSwitch(bool isUp, bool isDown) {
    _up->setVisible(isUp);
    _down->setVisible(isDown);
}

void SwitchButton::onClick(platform::MouseEvent&) {
    _up->setVisible(!_up->visible());
    _down->setVisible(!_down->visible());
    // Set after the flip and before the post, so a listener reads the new state: a tap while the
    // up picture shows yields "music_off".
    name = _up->visible() ? "music_on" : "music_off";
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED,
                                  std::shared_ptr<platform::DisplayObject>(self<SwitchButton>()));
}

void SwitchButton::destory() {
    if (_destroyed) return;
    _destroyed = true;
    unlisten(platform::MouseEvent::kClick, this, &SwitchButton::onClick);
    unlisten(DisplayObject::kAddedToStage, this, &SwitchButton::onAddedToStage);
    removeChildren();
    removeFromParent();
}
