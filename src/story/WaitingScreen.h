#pragma once
#include <memory>
#include <optional>

#include "core/Constants.h"
#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

class Button;
class ShopPanel;
class DoorRelease;

// The door window of a key mission: a shut door, two ways to open it (keys on the green button,
// energy on the red one, each with its price) and the resource strip, whose BACK closes the
// window. A press that can be paid fades the door open and then posts the pressed button; one
// that cannot posts it at once. The big map, hearing the post, charges and enters the mission.
class WaitingScreen : public MessageTextScreen, public IMessageTextScreen {
public:
    static constexpr uint32_t kAffordableColour = 0xFFFFCC;
    static constexpr uint32_t kUnaffordableColour = 0x999999;

    WaitingScreen(bool timer = false, bool clickThis = false, std::optional<DoorRow> params = std::nullopt);
    ~WaitingScreen() override;
    void init() override;
    void destroy() override;

    const std::optional<DoorRow>& paramsArr() const { return _paramsArr; }
    const std::shared_ptr<Button>& playBtn() const { return _playBtn; }
    const std::shared_ptr<Button>& playForEnergyBtn() const { return _playForEnergyBtn; }
    const std::shared_ptr<ShopPanel>& panel() const { return _panel; }
    const std::shared_ptr<platform::DisplayObject>& closedDoor() const { return _closedDoor; }
    std::shared_ptr<Button> clickedTarget() const;
    // The keys asked: those of the current mission's door, or of the next door after it.
    static unsigned keyPrice();

protected:
    void createXml() override;

private:
    std::shared_ptr<Button> doorButton(const std::string& picture, const std::string& buttonName, double y);
    void addEnergyButton();
    void addKeyButton();
    void addPanel();
    void onPlayClick(platform::MouseEvent& e);
    void onPlayForEnergyClick(platform::MouseEvent& e);
    void press(const std::shared_ptr<Button>& button, bool affordable);
    void startDoorFade();

    std::optional<DoorRow> _paramsArr;
    std::shared_ptr<Button> _playBtn;
    std::shared_ptr<Button> _playForEnergyBtn;
    std::shared_ptr<ShopPanel> _panel;
    std::shared_ptr<platform::DisplayObject> _closedDoor;
    // Posts the pressed button when the door has faded, also when the window closes first.
    std::shared_ptr<DoorRelease> _release;
};
