#pragma once
#include <memory>
#include <vector>

#include "display/BaseScene.h"

class Text;
namespace platform {
class MovieClip;
}

namespace story {

// The settings screen: switches for the music and the sound effects (each clip shows frame 1
// for on, 2 for off) and a MENU button. Its buttons are plain library symbols that report here;
// MENU goes to the bus for the menu controller, then the screen closes.
class Settings : public BaseScene {
public:
    Settings();
    void init() override;
    void destroy() override;

    const std::shared_ptr<platform::MovieClip>& musicBtn() const { return _musicBtn; }
    const std::shared_ptr<platform::MovieClip>& soundBtn() const { return _soundBtn; }

protected:
    void btnClick(platform::MouseEvent& click) override;

private:
    // The switches show the current state.
    void initSettings();
    void addLabels();

    std::shared_ptr<platform::MovieClip> _musicBtn;
    std::shared_ptr<platform::MovieClip> _soundBtn;
    std::shared_ptr<Text> tf_1;
    std::vector<std::shared_ptr<Text>> _labels;
};

}  // namespace story
