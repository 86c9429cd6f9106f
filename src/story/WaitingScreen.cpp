/*
 * Builds the door window and turns a press on either of its buttons into a BUTTON_CLICKED post.
 * init() adds the two priced buttons, the resource strip and last the shut door. A click goes
 * through press(), which stores the button in the DoorRelease and then either starts the fade or
 * posts at once; when the fade completes, DoorRelease makes the post. The window compares prices
 * with the player's keys and energy but takes nothing from them. destroy() ends the click
 * subscriptions and the strip before the base teardown.
 */
#include "story/WaitingScreen.h"

#include <string>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/Button.h"
#include "display/ShopPanel.h"
#include "display/TweenManager.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"

namespace {
// doorsOpen lies at kDoorX, kDoorY, where init() later puts the shut door, so fading the shut door
// uncovers the open one. The two places must move together.
const char* const kLayout = R"(<data>
  <asset type="bd" name="popUpBg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="text" clickCount="0">
    <multi info="Unlock the door" font="_FrizQuadrata" size="34" color="0xFFFFCC" align="center" width="510" pX="250" pY="28"/>
  </asset>
  <asset type="bd" name="gemIcon" pX="356" pY="112" sX="0.7" sY="0.7" alpha="1" rot="0"/>
  <asset type="bd" name="doorsOpen" pX="90" pY="92" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="waiting_mes" info="waiting_mes" font="_FrizQuadrata" size="22" color="0x18110E" align="left" width="500" pX="400" pY="116" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

constexpr unsigned kLabelSize = 28;
// The price ends a little before its key or lightning, so a three-digit price stays clear of it.
constexpr double kPriceX = 206;
constexpr double kIconX = 276;
constexpr double kDoorX = 90, kDoorY = 92;
// The door fades once, after 0.1 s, over 1 s.
constexpr int kFadeSteps = 1;
constexpr double kFadeHiddenFactor = 2, kFadeSeconds = 1, kFadeDelaySeconds = 0.1;

std::shared_ptr<GameInfo> record() { return GameManager::instance().gameInfo(); }

// Made by name for the launcher alone (the big map makes its own): the door of the current
// mission, or of the first door mission after it.
[[maybe_unused]] const bool kRegistered = [] {
    platform::ClassRegistry::instance().add("WaitingScreen", [](const platform::ClassRegistry::Args&) {
        const auto info = record();
        std::optional<DoorRow> row;
        // Without a record the search starts at mission 0. With current mission 5 and the next row
        // at 7, it tries 5, 6 and 7 and stops there; if no slot has a row, the window is made
        // without one.
        for (int mission = info ? int(info->currentMission()) : 0; !row && mission < int(GameInfo::kMissionSlots);
             ++mission)
            row = Constants::getParamsToUnlockMission(mission);
        return std::static_pointer_cast<platform::Object>(platform::make<WaitingScreen>(false, false, row));
    });
    return true;
}();
}  // namespace

// Kept by the window, not by the bus: it outlives the window's own subscriptions, which its
// teardown ends before it removes the door (and so ends the fade).
class DoorRelease : public platform::Object {
public:
    // Set by press() before a release and kept afterwards, so it names the last button pressed,
    // and is null until then.
    std::shared_ptr<Button> target;

    void watch() { EventManager::instance().listen(CustomEvents::FADE_COMPLETE, this, &DoorRelease::onFadeComplete); }
    void onFadeComplete(CustomEvents&) { release(); }
    // Exactly one post: the subscription goes first.
    void release() {
        EventManager::instance().unlisten(CustomEvents::FADE_COMPLETE, this, &DoorRelease::onFadeComplete);
        if (auto button = target) EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::static_pointer_cast<platform::DisplayObject>(button));
    }
};

WaitingScreen::WaitingScreen(bool timer, bool clickThis, std::optional<DoorRow> params)
    : MessageTextScreen(timer, clickThis), _paramsArr(params), _release(platform::make<DoorRelease>()) {
    name = "WaitingScreen";
}

WaitingScreen::~WaitingScreen() = default;

void WaitingScreen::createXml() { _xmlA = kLayout; }

unsigned WaitingScreen::keyPrice() { return Constants::keysToNext(true); }

std::shared_ptr<Button> WaitingScreen::clickedTarget() const { return _release->target; }

void WaitingScreen::init() {
    MessageTextScreen::init();
    addEnergyButton();
    addKeyButton();
    addPanel();
    // The shut door is added last, so it is drawn over the open one. Without its picture the
    // window still works: _closedDoor stays null and a paid press posts straight away.
    if (auto closed = library().pixels("doorsClosed")) {
        auto door = platform::make<platform::Bitmap>(std::move(closed));
        door->smoothing = true;
        door->name = "doorsClosed";
        door->setPosition(kDoorX, kDoorY);
        addChild(door);
        _closedDoor = door;
    } else {
        platform::log("WaitingScreen: no library picture \"doorsClosed\"");
    }
}

// A missing picture still yields a button, so callers need no null check and the door can still be
// opened. The button's own click event is switched off because press() decides when the post goes
// out, and the door row rides along in its params.
std::shared_ptr<Button> WaitingScreen::doorButton(const std::string& picture, const std::string& buttonName, double y) {
    auto pixels = library().pixels(picture);
    if (!pixels) platform::log("WaitingScreen: no library picture \"", picture, "\"");
    auto button = pixels ? platform::make<Button>(std::move(pixels), false) : platform::make<Button>();
    button->name = buttonName;
    button->setFireClickEvent(false);
    button->buttonData().params = _paramsArr;
    button->setPosition(400, y);
    return button;
}

void WaitingScreen::addEnergyButton() {
    _playForEnergyBtn = doorButton("labelRed", "playNow", 371);
    // Item 1 of the row is the energy price. Without a row it is 0 here and in
    // onPlayForEnergyClick(); the two must agree, or the label would show another price than the
    // one checked.
    const std::string price = _paramsArr ? std::to_string((*_paramsArr)[1]) : "0";
    _playForEnergyBtn->addText("Open for", "textBtn", kLabelSize, kAffordableColour, 1, 0, "_FrizQuadrataBold", "left", 35, 15);
    _playForEnergyBtn->addText(price, "price", kLabelSize, kAffordableColour, 60, 0, "_FrizQuadrataBold", "center", kPriceX, 15);
    if (auto icon = library().pixels("energyIcon")) _playForEnergyBtn->addGraph(std::move(icon), kIconX, 3);
    _playForEnergyBtn->listen(platform::MouseEvent::kClick, this, &WaitingScreen::onPlayForEnergyClick);
    addChild(_playForEnergyBtn);
    _graphDic[_playForEnergyBtn->name] = _playForEnergyBtn;
}

void WaitingScreen::addKeyButton() {
    _playBtn = doorButton("label_green", "playAfterTime", 272);
    const auto info = record();
    const unsigned price = keyPrice();
    // With a price of 3, two keys give grey and three give the light colour. The colour is settled
    // when the window is built; onPlayClick() counts the keys again at the press.
    const uint32_t colour = info && info->currentKeyCount() >= price ? kAffordableColour : kUnaffordableColour;
    _playBtn->addText("Open for", "textBtn", kLabelSize, colour, 150, 0, "_FrizQuadrataBold", "left", 35, 15);
    _playBtn->addText(std::to_string(price), "price", kLabelSize, colour, 60, 0, "_FrizQuadrataBold", "right", kPriceX, 15);
    if (auto icon = library().pixels("keyIcon")) _playBtn->addGraph(std::move(icon), kIconX, 3);
    _playBtn->listen(platform::MouseEvent::kClick, this, &WaitingScreen::onPlayClick);
    addChild(_playBtn);
    _graphDic[_playBtn->name] = _playBtn;
}

void WaitingScreen::addPanel() {
    _panel = platform::make<ShopPanel>();
    _panel->setPosition(0, 520);
    addChild(_panel);
    // BACK closes this window and means nothing to anyone else.
    auto back = _panel->_graphDic.find("onPanelBack");
    if (back == _panel->_graphDic.end()) return;
    if (auto button = std::dynamic_pointer_cast<Button>(back->second)) {
        button->name = "";
        button->buttonData().popUpParent = self<WaitingScreen>();
    }
}

void WaitingScreen::onPlayClick(platform::MouseEvent&) {
    const auto info = record();
    press(_playBtn, info && info->currentKeyCount() >= keyPrice());
}

void WaitingScreen::onPlayForEnergyClick(platform::MouseEvent&) {
    const auto info = record();
    const uint32_t price = _paramsArr ? (*_paramsArr)[1] : 0;
    press(_playForEnergyBtn, info && info->energy() >= price);
}

// The target is stored before anything can post it. An unaffordable press is posted too, without a
// fade; after destroy() a press does nothing.
void WaitingScreen::press(const std::shared_ptr<Button>& button, bool affordable) {
    if (destroyed()) return;
    _release->target = button;
    if (affordable)
        startDoorFade();
    else
        _release->release();
}

void WaitingScreen::startDoorFade() {
    if (!_closedDoor) {
        _release->release();
        return;
    }
    // Subscribing comes before the fade starts, so its completion cannot be missed.
    _release->watch();
    Managers::TweenManager::getInstance()->fadeObject(_closedDoor, kFadeSteps, kFadeHiddenFactor, kFadeSeconds,
                                                      kFadeDelaySeconds);
}

// keep holds the window alive until the teardown ends, even if a step drops the last outside
// reference. A second call returns at once. _release is not unsubscribed here, so a paid press
// still waiting for its fade is not lost.
void WaitingScreen::destroy() {
    if (destroyed()) return;
    auto keep = weak_from_this().lock();
    if (_playBtn) _playBtn->unlisten(platform::MouseEvent::kClick, this, &WaitingScreen::onPlayClick);
    if (_playForEnergyBtn)
        _playForEnergyBtn->unlisten(platform::MouseEvent::kClick, this, &WaitingScreen::onPlayForEnergyClick);
    if (_panel) _panel->destroy();
    MessageTextScreen::destroy();
}
