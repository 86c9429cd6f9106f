/*
 * Turns a room layout into a playable round: it draws the wanted list, shows it in the panels and
 * follows each find to the end of the scene. While the layout is read, unknownType() collects the
 * hidden objects in _itemArr; once the scene is on the stage, isAdded() draws _hoItemArr from them
 * and then builds the panels. ITEM_CLICKED updates the panel and the score popup, and the later
 * ITEM_TAKEN moves the wanted list and tests for the end. An object's position in _hoItemArr is
 * also its panel slot, so list and index have to change together. The end and the time-out exclude
 * each other through _ending and _timeIsUp.
 */
#include "hoengine/BaseHO.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/DifficultLevel.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/HoType.h"
#include "core/SaveData.h"
#include "core/TimeManager.h"
#include "display/ClickPayload.h"
#include "display/LayoutAttributes.h"
#include "display/LeafsManager.h"
#include "hoengine/BadClick.h"
#include "hoengine/FirstSceneTutorials.h"
#include "hoengine/GemItem.h"
#include "hoengine/HintManager.h"
#include "hoengine/HoItem.h"
#include "hoengine/HoTopPanel.h"
#include "hoengine/MemoScreen.h"
#include "hoengine/PanelEntries.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"

using namespace LayoutAttributes;

namespace {
platform::Runtime& runtime() { return platform::Runtime::current(); }
const std::string kHideSuffix = "_hide";
}  // namespace

BaseHO::BaseHO() { setY(kRoomY); }

unsigned BaseHO::panelMode(unsigned hoType) {
    return hoType == HoType::FRENZY_SPECIAL ? HoType::IMAGES : hoType;
}

void BaseHO::createScene() {
    BaseGameScene::createScene();
    // A scene torn down during the base call must not subscribe below: destroy() returns at once
    // the second time, so those listeners would stay on the bus.
    if (destroyed()) return;
    // The pictures drawn over the objects (the room's foreground, a frenzy's other objects) take
    // taps only where they show: an object seen through their clear parts takes its own.
    bool over = false;
    for (const auto& child : children()) {
        // The flag stays true from the first BaseItem onward. With a background, an object and a
        // foreground as children 0, 1 and 2 it reads false, true, true, so the background keeps
        // its ordinary hit test.
        over = over || dynamic_cast<BaseItem*>(child.get());
        auto* picture = dynamic_cast<platform::Bitmap*>(child.get());
        const auto listed = picture ? _graphDic.find(picture->name) : _graphDic.end();
        // A picture counts only if _graphDic holds this very child under its name; one whose name
        // has since gone to another object is left alone.
        if (over && listed != _graphDic.end() && listed->second == child) picture->hitWhereDrawn();
    }
    Constants::PEARLS_COUNT = 1;
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &BaseHO::onButtonClicked);
    bus.listen(CustomEvents::RED_TIME_START, this, &BaseHO::onRedTimeStart);
    bus.listen(CustomEvents::RED_TIME_STOP, this, &BaseHO::onRedTimeStop);
    bus.listen(CustomEvents::TIME_END, this, &BaseHO::onTimeEnd);
}

// ----- building -----

void BaseHO::unknownType() {
    const std::string type = text(ob, "type");
    if (type == "it")
        buildHoItem();
    else if (type == "gem")
        buildGem();
    else
        BaseGameScene::unknownType();
}

// An object without a picture is logged and skipped before it is registered, so it can never be
// drawn as wanted.
void BaseHO::buildHoItem() {
    auto pixels = c ? library().pixels(c->name) : nullptr;
    if (!pixels) {
        platform::log("BaseHO: no picture for the object \"", text(ob, "name"), "\"");
        return;
    }
    auto object = platform::make<HoItem>(pixels);
    std::string name = text(ob, "name");
    // A flagged object loses a trailing "_hide": "key_hide" becomes "key", and panelPicture() then
    // looks for "key_hud". The length test comes first because the subtraction would wrap on a
    // shorter name.
    if (unsignedNumber(ob, "hide") != 0) {
        object->setIsHide(true);
        if (name.size() >= kHideSuffix.size() &&
            name.compare(name.size() - kHideSuffix.size(), kHideSuffix.size(), kHideSuffix) == 0)
            name.erase(name.size() - kHideSuffix.size());
    }
    object->name = name;
    object->setDisplayName(text(ob, "item_name"));
    // An object already active in the layout is left out of the draw, which takes inactive ones
    // only; FRENZY lists it all the same.
    if (unsignedNumber(ob, "active") != 0) object->setActive(true);
    // Objects sharing a name all stay in the draw, while _graphDic keeps just the last one built
    // under that name.
    _itemArr.push_back(object);
    _graphDic[object->name] = object;
    it = object;
}

void BaseHO::buildGem() {
    // The draw has to exceed the limit: 0.4 leaves the spot empty, 0.41 fills it. Gems stay out of
    // _itemArr and so are never wanted objects.
    if (runtime().random().next() <= kGemChance || !c) return;
    auto pixels = library().pixels(c->name);
    if (!pixels) return;
    auto gem = platform::make<GemItem>(pixels);
    gem->name = c->name;
    it = gem;
}

// ----- setting up play -----

void BaseHO::isAdded() {
    // MEMORY keeps the count set before the scene. The draw must run before preparePanel(), which
    // makes its entries from the finished list.
    if (Constants::HO_TYPE != HoType::MEMORY) Constants::NUMBER_HO_ITEMS = kWanted;
    BaseGameScene::isAdded();
    generateRandomItem();
    preparePanel(Constants::HO_TYPE);
}

void BaseHO::generateRandomItem() {
    std::vector<std::shared_ptr<BaseItem>> built;
    for (const auto& object : _itemArr)
        if (auto item = std::dynamic_pointer_cast<BaseItem>(object)) built.push_back(item);
    // Listing an object also turns it active, and that is what keeps the draw below from choosing
    // it twice.
    auto list = [this](const std::shared_ptr<BaseItem>& item, bool taps) {
        item->setActive(true);
        item->setTaken(false);
        item->setPointer(taps);
        _hoItemArr.push_back(item);
    };
    // In FRENZY every built object is wanted and takes taps from the start; the first one's
    // display name stands for them all.
    if (Constants::HO_TYPE == HoType::FRENZY) {
        Constants::NUMBER_HO_ITEMS = static_cast<double>(built.size());
        if (!built.empty()) Constants::FRENZY_TEXT = built.front()->displayName();
        for (const auto& item : built) list(item, true);
        return;
    }
    // A layout with fewer objects than asked for lists all it has, so the draw always ends.
    std::vector<std::shared_ptr<BaseItem>> free;
    for (const auto& item : built)
        if (!item->active()) free.push_back(item);
    // The count is a double; a negative one is raised to 0 first, since converting it to an
    // unsigned type would be undefined.
    const auto asked = static_cast<std::size_t>(std::max(0.0, Constants::NUMBER_HO_ITEMS));
    // With 12 asked for and 9 free, count is 9 and NUMBER_HO_ITEMS drops to 9 as well, so the
    // constant agrees with the list.
    const std::size_t count = std::min(asked, free.size());
    if (count < asked) {
        platform::log("BaseHO: ", asked, " objects asked for, ", count, " to draw from");
        Constants::NUMBER_HO_ITEMS = static_cast<double>(count);
    }
    const bool allTap = Constants::HO_TYPE == HoType::MEMORY;
    while (_hoItemArr.size() < count) {
        // Picks range over all built objects, active ones included. A pick that is out of range or
        // already active is thrown away and drawn again.
        const auto pick = Constants::getRandom(0, static_cast<double>(built.size()) - 1);
        if (pick < 0 || static_cast<std::size_t>(pick) >= built.size()) continue;
        const auto& item = built[static_cast<std::size_t>(pick)];
        if (item->active()) continue;
        // Outside MEMORY only places 0, 1 and 2 take taps at first; onItemTaken() lets the others
        // in as places fall free.
        list(item, allTap || _hoItemArr.size() < kTappable);
    }
}

// Falls back to the object's own texture, and gives nullptr when the item is no HoItem or has no
// texture.
std::shared_ptr<const platform::PixelData> BaseHO::panelPicture(const BaseItem& item) const {
    if (auto hud = library().pixels(item.name + "_hud")) return hud;
    platform::log("BaseHO: no panel picture for \"", item.name, "\", the object's own is shown");
    const auto* object = dynamic_cast<const HoItem*>(&item);
    return object && object->texture() ? object->texture()->pixelData() : nullptr;
}

// The panels and popups become siblings of the scene, or children of the stage while the scene has
// no parent. They are therefore not among the scene's own children, and destroy() has to close the
// panels itself.
std::shared_ptr<platform::DisplayObject> BaseHO::rootContainer() {
    if (auto* root = parent()) return root->self<platform::DisplayObject>();
    return runtime().stage().self<platform::DisplayObject>();
}

void BaseHO::preparePanel(unsigned hoType) {
    const unsigned mode = panelMode(hoType);
    // In MEMORY the pictures go to the preview screen and _itemsToPanelSlots stays empty.
    if (mode == HoType::MEMORY) _memoryScreen = platform::make<MemoScreen>();
    for (std::size_t i = 0; i < _hoItemArr.size(); ++i) {
        auto item = std::dynamic_pointer_cast<BaseItem>(_hoItemArr[i]);
        if (!item) continue;
        // onItemClicked() uses this index to ask the panel for the bonus and to switch the slot
        // off.
        item->setIndex(static_cast<int>(i));
        const auto* object = dynamic_cast<const HoItem*>(item.get());
        const std::string label = object ? object->getPanelText() : item->displayName();
        if (mode == HoType::MEMORY) {
            _memoryScreen->addItem(PanelEntries::picture(panelPicture(*item)), static_cast<unsigned>(i));
        } else if (auto entry = PanelEntries::forMode(mode, label, panelPicture(*item))) {
            _itemsToPanelSlots->push_back(entry);
        }
        item->listen(CustomEvents::ITEM_TAKEN, this, &BaseHO::onItemTaken);
        item->listen(CustomEvents::ITEM_CLICKED, this, &BaseHO::onItemClicked);
    }
    auto root = rootContainer();
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(root.get());
    _panel = platform::make<PanelHo>(mode, _itemsToPanelSlots);
    // Later children are drawn over earlier ones, so the preview covers the item panel and the top
    // panel lies above both.
    if (container) container->addChild(_panel);
    if (_memoryScreen && container) container->addChild(_memoryScreen);
    FirstSceneTutorials::show();
    _topPanel = platform::make<HoTopPanel>();
    _topPanel->setY(0);
    if (container) container->addChild(_topPanel);
}

// ----- a find -----

bool BaseHO::anyUnclicked() const {
    // A clicked object stays in the list until ITEM_TAKEN, so the test reads taken() instead of
    // the list's size. An empty list gives false.
    return std::any_of(_hoItemArr.begin(), _hoItemArr.end(), [](const auto& object) {
        auto* item = dynamic_cast<const BaseItem*>(object.get());
        return item && !item->taken();
    });
}

void BaseHO::onItemClicked(CustomEvents& e) {
    auto item = std::any_cast<std::shared_ptr<BaseItem>>(e._data());
    if (!item || destroyed()) return;
    // Unsubscribing first means one object cannot be scored twice.
    item->unlisten(CustomEvents::ITEM_CLICKED, this, &BaseHO::onItemClicked);
    // The top panel hears of the find before isCombo() is asked below, so the popup shows the
    // state after this click.
    if (_topPanel) _topPanel->itemClicked();
    // The bonus must be read before setPanelItemOff(), which moves the next object into the slot.
    // Without a panel it is 1.
    const int value = _panel ? _panel->getBonusTime(item->_index) : 1;
    auto popup = platform::make<BadClick>(false, value, _topPanel && _topPanel->isCombo());
    const platform::Point pointer = runtime().stage().pointer();
    // The popup stands up and to the left of the pointer: at (400, 300) with a width of 120 it
    // goes to (230, 250).
    popup->setPosition(pointer.x - popup->width() - kPopupGap, pointer.y - kPopupGap);
    if (auto* root = dynamic_cast<platform::DisplayObjectContainer*>(rootContainer().get())) root->addChild(popup);
    _badClick = 0;
    if (_panel) {
        if (Constants::HO_TYPE == HoType::MEMORY)
            _panel->setMemoryPanelItemOff();
        else
            _panel->setPanelItemOff(item->_index);
    }
    // The clock stops counting at the find that leaves nothing to find, however close the finds
    // before it came: the time bonus is the clock at that click, and the time cannot run out after
    // (no window closing or miss warning sets it running again).
    if (!anyUnclicked()) TimeManager::getInstance()->holdTime(TimeManager::Hold::LastFind);
}

void BaseHO::onItemTaken(CustomEvents& e) {
    auto item = std::any_cast<std::shared_ptr<BaseItem>>(e._data());
    if (!item || destroyed()) return;
    // Holds the scene until the handler returns, even if a call below drops the last other
    // reference.
    auto keep = self<BaseHO>();
    unlistenItem(*item);
    auto place = std::find(_hoItemArr.begin(), _hoItemArr.end(), std::static_pointer_cast<platform::DisplayObject>(item));
    if (place != _hoItemArr.end()) {
        const auto j = static_cast<std::size_t>(place - _hoItemArr.begin());
        // The first waiting object takes the freed slot and the other visible ones stay put. With
        // A, B, C, D, E and B found, j is 1: D leaves place 3 and the list becomes A, D, C, E. D
        // then gets index 1 and starts taking taps.
        if (_hoItemArr.size() > kTappable && j < kTappable) {
            auto next = _hoItemArr[kTappable];
            _hoItemArr.erase(_hoItemArr.begin() + kTappable);
            _hoItemArr[j] = next;
            if (auto waiting = std::dynamic_pointer_cast<BaseItem>(next)) {
                waiting->setIndex(static_cast<int>(j));
                waiting->setPointer(true);
            }
        } else {
            // The later objects move up and keep their slots; a place of 3 or more (frenzy,
            // memory) only drops the found one.
            _hoItemArr.erase(place);
        }
    }
    // The found object is off the list by now, so the end test no longer sees it; it is destroyed
    // last.
    checkAllTaken();
    item->destroy();
}

// Refused once the clock has run out: a lost play stays lost.
void BaseHO::checkAllTaken() {
    // _ending keeps a second call from scheduling the end again. Whenever play does not end here,
    // the hint button is subscribed anew.
    if (_ending || _timeIsUp || !allItemTaken()) {
        addPanelListeners();
        return;
    }
    // From here on onTimeEnd() is ignored, so a clock running out during the one-second wait
    // cannot turn the win into a loss.
    _ending = true;
    // Not keyed on the scene, whose own tweens are its zoom; cancelled at teardown.
    std::weak_ptr<BaseHO> me = self<BaseHO>();
    // The callback holds the scene weakly, so a pending end does not keep a closed room alive.
    _finish = runtime().tweens().delayedCall(kTimeToNextMs, [me] {
        if (auto scene = me.lock(); scene && !scene->destroyed()) scene->finishGameScene();
    });
    // Read at the moment the end is scheduled, not when the delayed call runs.
    if (_topPanel && _topPanel->progress_bar()) Constants::TIME_TO_POINTS = _topPanel->progress_bar()->currentStart();
}

// The scene's gems reach the record with the result, so a gem that lands after the last find
// counts in both alike.
void BaseHO::finishGameScene() {
    _finish.reset();
    auto& info = *GameManager::instance().gameInfo();
    // Has to precede the base call, which posts SCENE_FINISHED: whoever handles it finds the total
    // with this scene's gems, such as 40 + 3 = 43.
    info.setCurrentGemCounts(int64_t(info.currentGemCounts()) + Constants::GEMS_COLLECTED_IN_THIS_SCENE);
    BaseGameScene::finishGameScene();
}

void BaseHO::onTimeEnd(CustomEvents&) {
    // Once set, the flag is not cleared again, and checkAllTaken() refuses the win from then on.
    if (!_ending) _timeIsUp = true;
}

void BaseHO::unlistenItem(BaseItem& item) {
    item.unlisten(CustomEvents::ITEM_TAKEN, this, &BaseHO::onItemTaken);
    item.unlisten(CustomEvents::ITEM_CLICKED, this, &BaseHO::onItemClicked);
}

void BaseHO::addPanelListeners() {
    auto& bus = EventManager::instance();
    // Called after each find that does not end play, so the old subscription goes first; otherwise
    // one hint click could be handled several times.
    bus.unlisten(CustomEvents::BUTTON_CLICKED, this, &BaseHO::onButtonClicked);
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &BaseHO::onButtonClicked);
}

// ----- hints -----

// The triple button is the panel's second hint button; any other "hint_click" is a single hint.
void BaseHO::onButtonClicked(CustomEvents& e) {
    if (ClickPayload::nameOf(e) != "hint_click" || destroyed()) return;
    const auto button = ClickPayload::objectOf(e);
    // Without a panel, or without a button in the payload, the click counts as a single hint.
    const bool triple = _panel && button && button == _panel->hint2Btn();
    onHitClick(triple ? 3 : 1);
}

void BaseHO::onHitClick(unsigned showCount) {
    BaseGameScene::onHitClick(showCount);
    if (_panel) _panel->disableHint();
}

void BaseHO::hintUsed() {
    if (_panel) _panel->setHint();
}

// The first objects of the wanted list: those the panel shows.
void BaseHO::showMultipleHints(unsigned showCount) { HintManager::getInstance()->showMultiple(_hoItemArr, showCount); }

// Walks the list in the same order and with the same test as getItemPos(), so both speak of the
// same object.
std::shared_ptr<BaseItem> BaseHO::getItem() {
    for (const auto& object : _hoItemArr) {
        auto* item = dynamic_cast<BaseItem*>(object.get());
        if (item && item->active() && !item->taken()) return item->getItem();
    }
    return nullptr;
}

std::optional<platform::Point> BaseHO::getItemPos() {
    for (const auto& object : _hoItemArr) {
        auto* item = dynamic_cast<BaseItem*>(object.get());
        if (item && item->active() && !item->taken()) return platform::Point{item->x(), item->y()};
    }
    // With nothing left to find this gives (0, 0), not the nullopt of the base; a nullptr from
    // getItem() tells that case apart.
    return platform::Point{0, 0};
}

// ----- red alert -----

// The alert is a look only: taps pass through it to the room, which stays playable to the end.
void BaseHO::onRedTimeStart(CustomEvents&) {
    // A repeated start while the alert is showing is ignored, so there is one sprite and one pulse
    // at a time.
    if (destroyed() || _redAlert) return;
    auto pixels = library().pixels("redAlert");
    if (!pixels) return;
    _redAlert = platform::make<platform::Sprite>();
    _redAlert->name = "redAlert";
    _redAlert->addChild(platform::make<platform::Bitmap>(pixels));
    _redAlert->mouseEnabled = false;
    _redAlert->mouseChildren = false;
    addChild(_redAlert);
    // Fades out and back, one second each way. At 9999 repeats it would run for over two and a
    // half hours, so in practice removeRedAlert() ends it.
    runtime().tweens().to(_redAlert, kRedAlertPulseMs, {{"alpha", 0}},
                          platform::TweenOptions().repeat(kRedAlertRepeats).yoyo());
}

void BaseHO::onRedTimeStop(CustomEvents&) { removeRedAlert(); }

void BaseHO::removeRedAlert() {
    if (!_redAlert) return;
    // The tween is looked up by the sprite's address, so it is stopped while _redAlert still holds
    // the sprite.
    runtime().tweens().killTweensOf(_redAlert.get());
    if (auto* holder = _redAlert->parent()) holder->removeChild(_redAlert.get());
    _redAlert.reset();
}

// ----- stars -----

void BaseHO::checkStarsInButton(unsigned sceneNum) {
    auto& info = *GameManager::instance().gameInfo();
    const auto mission = info.currentMission();
    // Both indexes are checked before use; a mission or scene beyond the record changes nothing
    // and saves nothing.
    if (mission >= info.sceneInfo.size() || sceneNum >= info.sceneInfo[mission].size()) return;
    auto& scene = info.sceneInfo[mission][sceneNum];
    if (scene.starsNum >= 1) return;
    scene.starsNum = 1;
    SaveData::saveData(info);
}

// ----- teardown -----

void BaseHO::destroy() {
    if (destroyed()) return;
    // Keeps the scene alive through the teardown. Unlike shared_from_this(), this lock gives null
    // instead of throwing when no shared owner exists.
    auto keep = weak_from_this().lock();
    if (leafs) leafs->destroy();
    leafs.reset();
    if (_topPanel) _topPanel->destroy();
    _topPanel.reset();
    runtime().tweens().killTweensOf(this);
    if (_finish) _finish->kill();
    _finish.reset();
    auto& bus = EventManager::instance();
    bus.unlisten(CustomEvents::BUTTON_CLICKED, this, &BaseHO::onButtonClicked);
    bus.unlisten(CustomEvents::RED_TIME_START, this, &BaseHO::onRedTimeStart);
    bus.unlisten(CustomEvents::RED_TIME_STOP, this, &BaseHO::onRedTimeStop);
    bus.unlisten(CustomEvents::TIME_END, this, &BaseHO::onTimeEnd);
    removeRedAlert();
    // The objects are unsubscribed before the base tears them down, so no late find reaches a
    // half-closed scene.
    for (const auto& object : _hoItemArr)
        if (auto* item = dynamic_cast<BaseItem*>(object.get())) unlistenItem(*item);
    // The preview closes itself after ten seconds of the clock; a scene left sooner takes it along.
    if (_memoryScreen) _memoryScreen->destroy();
    _memoryScreen.reset();
    if (_panel) _panel->destroy();
    BaseGameScene::destroy();
}
