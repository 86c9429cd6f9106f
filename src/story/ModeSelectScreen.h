#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/SceneInfo.h"
#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"
#include "platform/display/PixelData.h"

class Button;
namespace platform {
class Bitmap;
}

// The choice of play mode for a picture of the mission map: three modes, drawn at the picture's
// first opening in a mission and remembered in its slot, each for 10 energy. A choice with enough
// energy takes it at once and, a second later, closes the window and has the active controller
// start the play (with the Frenzy dialogue first for a Frenzy play); with too little it asks for
// an energy offer and stays.
class ModeSelectScreen : public MessageTextScreen, public IMessageTextScreen {
public:
    // The picture of the pressed button and the picture's kind ("ho" or "math").
    ModeSelectScreen(std::shared_ptr<const platform::PixelData> texture, std::string mode, bool timer = false,
                     bool clickThis = false);
    void init() override;
    void destroy() override;

    // The hidden-object modes and the mini-games on offer, as [label, mode, 0] rows.
    static std::vector<ModeEntry> hoTypesBtnArr();
    static std::vector<ModeEntry> minigamesBtnArr();
    // The pictures whose list row 4 may be drawn.
    static inline const std::vector<int> _frenzyScenes = {1, 2, 5, 6, 12};
    // The dialogue before a Frenzy play on a picture; -1 for none.
    static int frenzyDialog(const std::string& pictureNum);

    const std::vector<std::shared_ptr<Button>>& modeSelectBtnArr() const { return _modeSelectBtnArr; }
    const std::shared_ptr<platform::Bitmap>& picture() const { return _picture; }
    const std::shared_ptr<platform::DisplayObject>& panel() const { return _panel; }
    // Whether a choice has taken the energy.
    bool charged() const { return _charged; }

protected:
    void createXml() override;
    void setUpGraphics();

private:
    void drawModes();
    std::shared_ptr<Button> makeModeButton(const ModeEntry& row, std::size_t place);
    void onModeClick(platform::MouseEvent& click);
    void choose(const Button& button);

    std::shared_ptr<const platform::PixelData> _texture;
    std::string _mode;
    std::vector<ModeEntry> _currentModeArr;
    std::shared_ptr<platform::Bitmap> _picture;
    std::vector<std::shared_ptr<Button>> _modeSelectBtnArr;
    std::shared_ptr<platform::DisplayObject> _panel;
    bool _charged = false;
};
