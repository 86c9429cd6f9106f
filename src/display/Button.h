#pragma once
#include <memory>
#include <string>
#include <vector>

#include "display/ButtonData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Filters.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

namespace platform {
class Tween;
}
class Text;

// A picture button. A tap sinks it 2 px and back in a short press movement, plays its click
// sound and, 0.2 s after the tap, posts BUTTON_CLICKED with the button; taps during the movement
// are ignored. It takes taps from its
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

    // A label, its text looked up as a localisation identifier, on top of what is there. On a
    // centred button it is centred on the origin; otherwise an offset of 0 centres it across that
    // axis within the button's bounds so far, and any other offset is used as it stands.
    std::shared_ptr<Text> addText(const std::string& text, const std::string& txtName = "textBtn", unsigned size = 12,
                                  uint32_t color = 0xFFFFFF, unsigned width = 1, double rotation = 0,
                                  const std::string& font = "BelweLt", const std::string& align = "center",
                                  double px = 0, double py = 0, platform::FilterList filters = {}, bool bold = true);
    // The first label of that name, or nullptr.
    std::shared_ptr<Text> getTextByName(const std::string& name) const;
    // The label added last, or nullptr.
    const std::shared_ptr<Text>& text() const { return _text; }
    const std::vector<std::shared_ptr<Text>>& textsArr() const { return _textsArr; }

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
    std::shared_ptr<Text> _text;
    std::vector<std::shared_ptr<Text>> _textsArr;  // every label, in the order added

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
    // Where the press movement brings the button back to.
    double _restX = 0, _restY = 0, _restAlpha = 1;
    int64_t _pressEndsAt = 0;  // clock ms; taps before then are ignored
    std::shared_ptr<platform::Tween> _pressTween;
};
