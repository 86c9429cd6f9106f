#pragma once
#include <memory>
#include <string>
#include <vector>

#include "display/ButtonData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

namespace platform {
class Tween;
}

// A picture button. A tap sinks it 2 px and back in a short press movement, plays its click
// sound and, 0.2 s after the tap, posts BUTTON_CLICKED with the button. It takes taps from its
// first placement on the stage until its teardown (spelled destory, as the game always has).
class Button : public platform::Sprite {
public:
    static constexpr int64_t kPressMs = 100;
    static constexpr double kPressOffset = 2;
    static constexpr double kPressAlpha = 0.8;

    // With a picture centred on the origin when adjustPos is true.
    explicit Button(std::shared_ptr<const platform::PixelData> picture = nullptr, bool adjustPos = true);
    ~Button() override;
    void init() override;

    // A further picture over what is there (not smoothed).
    void addGraph(std::shared_ptr<const platform::PixelData> picture, double px = 0, double py = 0, double rot = 0);

    // Copies another picture's pixels into the button's picture (only for a button made with one).
    void setTexture(const platform::PixelData& picture);
    const std::shared_ptr<platform::Bitmap>& texture() const { return _texture; }

    void destory();

    ButtonData& buttonData() { return _buttonData; }
    const ButtonData& buttonData() const { return _buttonData; }
    void setButtonData(ButtonData data) { _buttonData = std::move(data); }
    bool removeListener() const { return _removeListener; }
    void setRemoveListener(bool v) { _removeListener = v; }
    bool windowToDestroy() const { return _windowToDestroy; }
    void setWindowToDestroy(bool v) { _windowToDestroy = v; }
    unsigned sceneNum() const { return _sceneNum; }
    void setSceneNum(unsigned n) { _sceneNum = n; }
    const std::string& soundToClick() const { return _soundToClick; }
    void setSoundToClick(std::string s) { _soundToClick = std::move(s); }
    bool fireClickEvent() const { return _fireClickEvent; }
    void setFireClickEvent(bool v) { _fireClickEvent = v; }
    bool adjustPos() const { return _adjustPos; }
    bool takingClicks() const { return _listening; }

    // While true, labels are shown in capitals.
    bool _textToChangeInLanguageData = true;

protected:
    void onAddedToStage(platform::Event& e);
    void onClick(platform::MouseEvent& e);
    void startListening();
    void stopListening();

    std::shared_ptr<platform::Bitmap> _texture;
    bool _adjustPos = false;

private:
    void press();
    void release();

    ButtonData _buttonData;
    bool _removeListener = false;
    bool _windowToDestroy = true;
    unsigned _sceneNum = 0;
    std::string _soundToClick = "click";
    bool _fireClickEvent = true;
    bool _listening = false;
    bool _placed = false;  // clicks are taken from the first placement on the stage on
    bool _destroyed = false;
    // Where the button rests, so overlapping presses never leave it displaced.
    double _restX = 0, _restY = 0, _restAlpha = 1;
    bool _pressing = false;
    std::shared_ptr<platform::Tween> _pressTween;
};
