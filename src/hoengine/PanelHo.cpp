/*
 * Builds the bottom panel of a scene from a fixed layout and keeps its score, count and entries in
 * step as objects are found. graphicsAdded() picks the parts by play mode, and listens for hint
 * changes and, in one mode, for clock ticks. A find comes in through setPanelItemOff() or
 * setMemoryPanelItemOff(), which add points to Constants::TEMP_SCORE_POINTS and redraw the count.
 * In slot modes the shared entry list is the source of that count; frenzy and memory keep theirs
 * in _currentItems. destroy() takes back the listeners and lets go of what was built.
 */
#include "hoengine/PanelHo.h"

#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/BaseTimeBar.h"
#include "display/DynamicText.h"
#include "display/SwitchButton.h"
#include "display/Text.h"
#include "display/TimerTextField.h"
#include "hoengine/HintBtn.h"
#include "hoengine/PanelEntries.h"
#include "platform/core/Runtime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenManager.h"

namespace {

// graphicsAdded() looks up the switch under the name "music_btn", so renaming it here would leave
// the switch unset without any error.
const char* const kLayout = R"(<data>
  <asset type="g" name="panel_deco" pX="0" pY="503" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="pause_btn" btnName="onPause" adjustPos="0" removeListener="0" pX="81" pY="534" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="switch_btn" up="music_on" down="music_off" btnName="music_btn" adjustPos="0" removeListener="0" pX="18" pY="534" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

constexpr uint32_t kCream = 0xFFFFCC;
constexpr uint32_t kBrown = 0x392D22;
const std::string kFriz = "_FrizQuadrata";
const std::string kFrizBold = "_FrizQuadrataBold";
const std::string kAldine = "_AldineBt";

// Needs the game manager to hold a player record already. The counts are read afresh at each use,
// so no copy here can go stale.
GameInfo& record() { return *GameManager::instance().gameInfo(); }

std::string counted(uint32_t count) { return "x" + std::to_string(count); }

}  // namespace

// setHoItemArr() turns a null list into an empty one, which is why the rest of the class
// dereferences _hoItemArr without a check.
PanelHo::PanelHo(unsigned hoType, std::shared_ptr<EntryList> hoItemArr) : _hoType(hoType) {
    setHoItemArr(std::move(hoItemArr));
}

void PanelHo::init() {
    BaseScene::init();
    _xmlA = kLayout;
    createScene();
}

std::string PanelHo::controllerMode() {
    auto controller = BaseController::_instance();
    return controller ? controller->gameConf().mode : std::string();
}

void PanelHo::graphicsAdded() {
    // Two separate tests decide the memory game's look: the prompt below depends on the panel's
    // own type, while the clock also needs story mode and a difficulty above casual. A casual
    // memory game therefore has the prompt and no bottom clock.
    if (Constants::DIFFICULT_LEVEL != DifficultLevel::CASUAL && Constants::gameMode == GameMode::STORY &&
        controllerMode() == "mem") {
        refreshTimeBar(Constants::MEMORY_GAME_TIME);
    }
    if (_hoType == HoType::MEMORY) {
        // Measured before the prompt is added, so the prompt cannot widen the panel it is centred
        // in. With a panel 1000 wide and a prompt 400 wide, x is 300.
        const double panelWidth = width();
        _memoryPrompt = platform::make<Text>("mes_39", kFrizBold, 24, 1, kBrown);
        _memoryPrompt->setPosition((panelWidth - _memoryPrompt->width()) / 2, 540);
        addChild(_memoryPrompt);
    }
    if (controllerMode() == "ho") addHintButtons();
    // A negative setting becomes 0 here, since converting it to unsigned would give a huge count.
    _currentItems = Constants::NUMBER_HO_ITEMS > 0 ? static_cast<unsigned>(Constants::NUMBER_HO_ITEMS) : 0;
    if (_hoType == HoType::FRENZY) addFrenzyLine();
    else if (_hoType != HoType::MEMORY) addSlots();
    addCounts();
    if (auto found = _graphDic.find("music_btn"); found != _graphDic.end()) {
        if (auto* music = dynamic_cast<SwitchButton*>(found->second.get()))
            music->setUpSwitch(Constants::IS_SOUND, !Constants::IS_SOUND);
    }
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::CHANGE_SINGLE_HINT_TEXT, this, &PanelHo::onSingleHintText);
    bus.listen(CustomEvents::CHANGE_MULTI_HINT_TEXT, this, &PanelHo::onMultiHintText);
    if (_hoType == HoType::DISAPPEARING) _letterLoss.follow(this, &PanelHo::onTick);
}

std::shared_ptr<platform::DisplayObject> PanelHo::createHintButton(const std::string& clip, bool isMultiHint) {
    return platform::make<HintBtn>(std::dynamic_pointer_cast<platform::MovieClip>(library().create(clip)),
                                   isMultiHint);
}

// Does nothing for a button that is not a HintBtn; a subclass that overrides createHintButton()
// with another kind overrides this as well to arm it.
void PanelHo::activateHintButton(platform::DisplayObject& button) {
    if (auto* hint = dynamic_cast<HintBtn*>(&button)) hint->activeBtn();
}

void PanelHo::addHintButtons() {
    // The first two members are references to the panel's own fields, so assigning through a Place
    // fills _hint1_btn, _singleHintText and their counterparts, even though the loop variable is
    // const.
    struct Place {
        std::shared_ptr<platform::DisplayObject>& button;
        std::shared_ptr<DynamicText>& counter;
        const char* clip;
        bool multi;
        double x;
        uint32_t count;
        const std::string& event;
    };
    for (const Place& place :
         {Place{_hint1_btn, _singleHintText, "hint1_mc", false, 860, record().singleHint(),
                CustomEvents::CHANGE_SINGLE_HINT_TEXT},
          Place{_hint2_btn, _multiHintText, "hint2_mc", true, 960, record().multiHint(),
                CustomEvents::CHANGE_MULTI_HINT_TEXT}}) {
        constexpr double y = 570;
        place.button = createHintButton(place.clip, place.multi);
        if (place.button) {
            place.button->setPosition(place.x, y);
            addChild(place.button);
            // With no hints left the button is added unarmed; onSingleHintText() or
            // onMultiHintText() arms it once the record shows more than zero.
            if (place.count > 0) activateHintButton(*place.button);
        }
        place.counter = platform::make<DynamicText>(counted(place.count), kFrizBold, 22, 1, kCream, "left", false,
                                                    false, platform::FilterList{}, "x", place.event, false);
        place.counter->setPosition(place.x + 10, y + 1);
        addChild(place.counter);
    }
}

// Name and count are two separate texts, so a find rewrites only the count. placeFrenzyLine() must
// follow each such change, because the count's width moves both.
void PanelHo::addFrenzyLine() {
    _textFrenzy = platform::make<Text>(Constants::FRENZY_TEXT, kAldine, 34, 1, 0x000000);
    addChild(_textFrenzy);
    _textFrenzyRest = platform::make<Text>(" x " + std::to_string(_currentItems), kAldine, 34, 1, 0x000000, "center",
                                           false, false, platform::FilterList{}, false);
    addChild(_textFrenzyRest);
    placeFrenzyLine();
}

// The line stands inside the middle card, shrunk a size at a time until it fits there; a name too
// long for one line even at kMinFrenzySize is wrapped over its count and shrunk until both fit.
void PanelHo::placeFrenzyLine() {
    if (!_textFrenzy || !_textFrenzyRest) return;
    // Each call starts from the size the texts have now and can only shrink it on one line, so the
    // line does not grow back when the count loses a digit.
    auto name = _textFrenzy->defaultFormat(), rest = _textFrenzyRest->defaultFormat();
    const auto setSize = [&](double size) {
        name.size = rest.size = size;
        _textFrenzy->setDefaultFormat(name);
        _textFrenzyRest->setDefaultFormat(rest);
    };
    const double centreX = kSlotX + kSlotStep + SlotItem::kCentreX, centreY = kSlotY + SlotItem::kCentreY;
    if (!_frenzyNameWraps) {
        while (name.size > kMinFrenzySize && _textFrenzy->width() + _textFrenzyRest->width() > kCardTextWidth)
            setSize(name.size - 1);
        // Reached with the size already at its minimum and the line still too wide. Wrapping gives
        // the name more room, so the size goes back up to kWordSize before the second shrinking.
        // The flag is not cleared again, and later calls skip straight to the wrapped layout.
        if (_textFrenzy->width() + _textFrenzyRest->width() > kCardTextWidth) {
            _frenzyNameWraps = true;
            name.align = platform::TextAlign::Center;
            _textFrenzy->setWordWrap(true);
            // Automatic sizing is turned off before the width is set, so that the field keeps the
            // card's width and wraps to it.
            _textFrenzy->setAutoSize(platform::TextAutoSize::None);
            _textFrenzy->setWidth(kCardTextWidth);
            setSize(PanelEntries::kWordSize);
        }
    }
    if (_frenzyNameWraps) {
        // Three things must fit: the height of both texts together, the widest line of the name,
        // and the count. At kMinWordSize the loop stops even if one of them still does not.
        while (name.size > PanelEntries::kMinWordSize &&
               (_textFrenzy->textHeight() + _textFrenzyRest->height() > kCardTextHeight ||
                _textFrenzy->textWidth() > kCardTextWidth || _textFrenzyRest->width() > kCardTextWidth))
            setSize(name.size - 1);
        // The field reaches two pixels beyond its text at both ends: four are added to the height,
        // and the field starts two above `top`. With a name 50 tall and a count 20 tall, `top` is
        // 35 above the centre, the field starts at 37 above it, and the count starts 15 below it.
        _textFrenzy->setHeight(_textFrenzy->textHeight() + 4);
        const double top = centreY - (_textFrenzy->textHeight() + _textFrenzyRest->height()) / 2;
        _textFrenzy->setPosition(centreX - kCardTextWidth / 2, top - 2);
        _textFrenzyRest->setPosition(centreX - _textFrenzyRest->width() / 2, top + _textFrenzy->textHeight());
        return;
    }
    const double width = _textFrenzy->width() + _textFrenzyRest->width();
    // A name 100 wide and a count 40 wide start 70 left of the centre, and the count follows at 30
    // right of it. Both share one y, which suits them because setSize() keeps their sizes equal.
    const double x = centreX - width / 2;
    const double y = centreY - _textFrenzy->height() / 2;
    _textFrenzy->setPosition(x, y);
    _textFrenzyRest->setPosition(x + _textFrenzy->width(), y);
}

void PanelHo::addSlots() {
    for (unsigned i = 0; i < kSlots; ++i) {
        auto slot = platform::make<SlotItem>();
        slot->setPosition(kSlotX + kSlotStep * i, kSlotY);
        addChild(slot);
        _slotsVec.push_back(slot);
        // The first three list entries belong to the slots at x 225, 405 and 585, in that order;
        // later ones wait. A slot without an entry is still made, so slot indexes stay valid with
        // a short list.
        slot->addItem(i < _hoItemArr->size() ? (*_hoItemArr)[i] : nullptr);
    }
}

void PanelHo::addCounts() {
    _labelItems = platform::make<Text>("items:", kFriz, 18, 85, kCream);
    // A translation longer than the field is shrunk onto one line rather than wrapped.
    auto format = _labelItems->defaultFormat();
    while (format.size > kMinLabelSize && _labelItems->lines().size() > 1) {
        format.size -= 1;
        _labelItems->setDefaultFormat(format);
    }
    _labelItems->setPosition(132, 527);
    addChild(_labelItems);
    _itemsTextField = platform::make<Text>(std::to_string(_currentItems), kFrizBold, 32, 1, kCream, "center", false,
                                           false, platform::FilterList{}, false);
    _itemsTextField->setPosition(155, 549);
    addChild(_itemsTextField);
}

void PanelHo::showCount(unsigned count) {
    if (_itemsTextField) _itemsTextField->updateText(std::to_string(count));
}

void PanelHo::setPanelItemOff(unsigned index) {
    if (destroyed()) return;
    if (_hoType == HoType::FRENZY) {
        // The counter is unsigned, so going below zero would wrap to a huge number; a find at zero
        // still earns its points. The index plays no part in frenzy.
        if (_currentItems > 0) --_currentItems;
        Constants::TEMP_SCORE_POINTS += kFrenzyPoints;
        if (_textFrenzyRest) _textFrenzyRest->updateText(" x " + std::to_string(_currentItems));
        placeFrenzyLine();
        showCount(_currentItems);
        return;
    }
    if (index >= _slotsVec.size()) return;
    SlotItem& slot = *_slotsVec[index];
    // The score is read while the slot still holds the found item, before removeItem() empties it.
    Constants::TEMP_SCORE_POINTS += slot.getItemScore();
    slot.removeItem();
    EntryList& list = *_hoItemArr;
    // The first waiting entry takes the found one's place in both list and slot. From A B C D E, a
    // find in slot 1 takes D out, giving A B C E, then writes it over B: A D C E, and the count
    // shows 4.
    if (list.size() > kSlots) {
        auto next = list[kSlots];
        list.erase(list.begin() + kSlots);
        if (index < list.size()) list[index] = next;
        slot.addItem(next);
    } else if (!list.empty()) {
        // Nothing waits, so the slot stays empty and the list closes up by one. List positions may
        // then no longer match slots; an index past the end drops the first entry, so the count
        // still falls by one.
        list.erase(list.begin() + (index < list.size() ? index : 0));
    }
    showCount(static_cast<unsigned>(list.size()));
}

void PanelHo::setMemoryPanelItemOff() {
    if (destroyed()) return;
    Constants::TEMP_SCORE_POINTS += kMemoryPoints;
    if (_currentItems > 0) --_currentItems;
    showCount(_currentItems);
}

// Reads the same slot score that setPanelItemOff() adds, so a caller who wants the value of a find
// asks before that call refills the slot. An index past the slots gives 0.
int PanelHo::getBonusTime(unsigned index) const {
    if (_slotsVec.empty()) return 1;
    return index < _slotsVec.size() ? _slotsVec[index]->getItemScore() : 0;
}

// Changes the numbers only; arming the buttons is left to the event handlers.
void PanelHo::setHint() {
    if (_singleHintText) _singleHintText->updateText(counted(record().singleHint()));
    if (_multiHintText) _multiHintText->updateText(counted(record().multiHint()));
}

void PanelHo::onSingleHintText(CustomEvents&) {
    if (_hint1_btn && record().singleHint() > 0) activateHintButton(*_hint1_btn);
}

void PanelHo::onMultiHintText(CustomEvents&) {
    if (_hint2_btn && record().multiHint() > 0) activateHintButton(*_hint2_btn);
}

void PanelHo::onTick(CustomEvents&) {
    // A draw of 0.75 goes on and one of 0.7 does not. Without slots the test ends before drawing,
    // so no random number is used up.
    if (_slotsVec.empty() || platform::Runtime::current().random().next() <= kLetterLossAbove) return;
    const auto pick = Constants::getRandom(0, static_cast<double>(_slotsVec.size()) - 1);
    if (pick >= 0 && static_cast<std::size_t>(pick) < _slotsVec.size()) _slotsVec[pick]->disappearingLetter();
}

void PanelHo::refreshTimeBar(int seconds) {
    // Any earlier clock goes first, so a repeated call leaves one bar and one timer on the panel.
    destroyBottomClock();
    auto& art = library();
    _levelTimeBar = std::make_shared<BaseTimeBar>(art.pixels("timeFrame"), seconds, 0, 0, 0, 0, 0,
                                                  art.pixels("clock_bg"), 1, 1, 0, 0, false, art.pixels("progress"));
    _levelTimeBar->setPosition(512 - _levelTimeBar->width() / 2, 490);
    addChild(_levelTimeBar);
    _timerTextField = platform::make<TimerTextField>(seconds);
    _timerTextField->setPosition(465, 490);
    _timerTextField->setVisible(true);
    addChild(_timerTextField);
    _levelTimeBar->init();
}

void PanelHo::destroyBottomClock() {
    if (_levelTimeBar) _levelTimeBar->destroy();
    if (_timerTextField) _timerTextField->destroy();  // which stops the level clock
    _levelTimeBar.reset();
    _timerTextField.reset();
}

void PanelHo::destroy() {
    if (destroyed()) return;
    // Holds the panel alive to the end of this method, in case removing it from its parent drops
    // the last other reference.
    auto keep = weak_from_this().lock();
    auto& bus = EventManager::instance();
    bus.unlisten(CustomEvents::CHANGE_SINGLE_HINT_TEXT, this, &PanelHo::onSingleHintText);
    bus.unlisten(CustomEvents::CHANGE_MULTI_HINT_TEXT, this, &PanelHo::onMultiHintText);
    _letterLoss.stop();
    if (_timerTextField) _timerTextField->destroy();
    if (_levelTimeBar) _levelTimeBar->destroy();
    for (const auto& slot : _slotsVec) slot->destroy();
    // Covers waiting entries as well as those in slots. The list itself is left filled, because
    // the scene shares it.
    for (const auto& entry : *_hoItemArr) PanelEntries::release(entry);
    for (const auto& counter : {_singleHintText, _multiHintText})
        if (counter) counter->destroy();
    for (const auto& button : {_hint1_btn, _hint2_btn})
        if (auto* hint = dynamic_cast<HintBtn*>(button.get())) hint->destroy();
    platform::Runtime::current().tweens().killTweensOf(this);
    BaseScene::destroy();
    _slotsVec.clear();
}
