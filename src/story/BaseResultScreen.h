#pragma once
#include <memory>
#include <string>

#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

class Text;
namespace platform {
class Bitmap;
}

// What the point summary and the time-up window share: the played picture (the mini-game's own
// picture for a mini-game), the kind of play under it, REPLAY and OK, the mission panel along the
// bottom, and the replay's charge.
class BaseResultScreen : public MessageTextScreen, public IMessageTextScreen {
public:
    // Takes the 10 energy of a replay and closes the window a second later; once per window, and
    // only when the energy is there. False when it took nothing.
    bool restartAnimEnergy();
    void destroy() override;

    const std::shared_ptr<platform::DisplayObject>& panel() const { return _panel; }
    const std::shared_ptr<Text>& kindLabel() const { return _kindLabel; }
    bool replayTaken() const { return _replayTaken; }

protected:
    using MessageTextScreen::MessageTextScreen;

    // "ho" plays are named by `hoKind`; every other play is a "Minigame" and shows its picture.
    void showKind(const std::string& hoKind);
    std::shared_ptr<platform::Bitmap> layoutPicture() const;
    void bringPinToFront();

    std::shared_ptr<platform::DisplayObject> _panel;
    std::shared_ptr<Text> _kindLabel;

private:
    bool _replayTaken = false;
};
