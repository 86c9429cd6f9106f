/*
 * Builds the panel's parts, then drives them from finds, from the two bars and from the event bus.
 * itemClicked() counts finds and either starts a combo or feeds a running one, and onComboEnd()
 * puts the shared _iClickCount and _isCombo back for the next. itemClicked() relies on the bars
 * that graphicsAdded() builds, so it must come after it. destroy() drops the listeners, the
 * pending timer and the ice tween before the base class tears down the rest.
 */
#include "hoengine/HoTopPanel.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Sounds.h"
#include "display/Button.h"
#include "display/ClickPayload.h"
#include "display/DynamicText.h"
#include "display/Text.h"
#include "hoengine/PanelGlint.h"
#include "platform/core/Runtime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenManager.h"

namespace {

// Names here are keys for the code below: buildCounts() looks up "gemIcon" and "blik_m", and
// onButtonClicked() matches the btnName "addTimePack".
const char* const kLayout = R"(<data>
  <asset type="bd" name="panelBg" pX="0" pY="-30" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="timeIcon" pX="13" pY="-2" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="501" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="636" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="gemIcon" pX="512" pY="-4" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" info="Combo" name="txt1" font="_FrizQuadrata" size="24" color="0xFFFFCC" align="left" bold="1" width="1" pX="660" pY="5" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc" name="blik_m" pX="538" pY="15" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="addBtn" btnName="addTimePack" windowToDestroy="0" adjustPos="0" pX="452" pY="5" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

constexpr double kClockX = 130, kComboX = 745, kBarY = 5;
constexpr uint32_t kCream = 0xFFFFCC;
const std::string kFrizBold = "_FrizQuadrataBold";
// With the delay the ice is fully in 1100 ms after a combo starts; on the way out it fades at
// once.
constexpr int64_t kIceFadeMs = 500;
constexpr int64_t kIceDelayMs = 600;

GameInfo& record() { return *GameManager::instance().gameInfo(); }
platform::TweenManager& tweens() { return platform::Runtime::current().tweens(); }

}  // namespace

// The conditional binds looser than ||, so either test picks 2: missions 9 and 29 give 3, missions
// 10 and 30 give 2.
int HoTopPanel::comboMultiplicationFor(unsigned mission) {
    return mission == 10 || mission >= 30 ? 2 : 3;
}

void HoTopPanel::createXml() {
    _xmlA = kLayout;
}

// The build order is the stacking order: ice and flashes are added after both bars and so lie over
// them. The base call comes first because buildCounts() searches the graphics it has registered.
void HoTopPanel::graphicsAdded() {
    BasePanel::graphicsAdded();
    buildLevelClock();
    buildComboBar();
    buildOverlays();
    buildCounts();
    if (_progress_bar->isGift()) {
        // Over the clock's bar as it shows, not the bar's whole box: its count and its "TAP FOR
        // GIFT" field reach well below the panel, over the room.
        platform::Rectangle area{0, 0, 1, 1};
        if (const auto& frame = _progress_bar->frame()) area = frame->getBounds(_progress_bar.get());
        // Rounded up and held to at least one pixel each way, so an empty frame still gives a
        // usable picture; a width of 200.3 becomes 201.
        auto clear = platform::PixelData::create(static_cast<int>(std::ceil(std::max(1.0, area.width))),
                                                 static_cast<int>(std::ceil(std::max(1.0, area.height))));
        _giftsButton = platform::make<Button>(std::move(clear), false);
        _giftsButton->name = "takeGifts";
        // The frame's bounds are in the bar's own space, so the bar's position is added to reach
        // the panel's.
        _giftsButton->setPosition(kClockX + area.x, kBarY + area.y);
        addChild(_giftsButton);
    }
    _comboMultiplication = comboMultiplicationFor(record().currentMission());
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &HoTopPanel::onButtonClicked);
    bus.listen(CustomEvents::CHANGE_GEMS_COUNT, this, &HoTopPanel::onGemsCount);
}

void HoTopPanel::buildLevelClock() {
    auto& art = library();
    const int levelTime = static_cast<int>(Constants::getLevelTime());
    _progress_bar = std::make_shared<PanelTimeBar>(art.pixels("missionFrame"), levelTime, 0, 0, 0, 0, 0,
                                                   art.pixels("missionProgressBg"), 1, 1, 0, 0, true,
                                                   art.pixels("MissionProgressBar"), true, true);
    _progress_bar->setPosition(kClockX, kBarY);
    if (const auto& text = _progress_bar->timeTxt()) {
        text->setTextColor(kCream);
        text->setPosition(-50, 0);
    }
    addChild(_progress_bar);
    _progress_bar->init();
    _progress_bar->listen(CustomEvents::TIME_END, this, &HoTopPanel::onClockEnd);
    // Frenzy starts at half the level time in whole seconds: 301 starts at 150.
    if (Constants::HO_TYPE == HoType::FRENZY) _progress_bar->setCurrentStart(levelTime / 2);
}

// Runs once for the panel and again from startCombo() when the last bar has run out. The old bar
// is unlistened first, so its end can no longer reach onComboEnd().
void HoTopPanel::buildComboBar() {
    if (_combo) {
        _combo->unlisten(CustomEvents::TIME_END, this, &HoTopPanel::onComboEnd);
        _combo->destroy();
    }
    auto& art = library();
    _combo = std::make_shared<BaseTimeBar>(art.pixels("missionFrame"), kComboFull, 0, 0, 0, 0, 0,
                                           art.pixels("missionProgressBg"), 1, 1, 0, 0, true,
                                           art.pixels("missionProgressBarYellow"), false, true);
    _combo->setPosition(kComboX, kBarY);
    if (const auto& text = _combo->timeTxt()) text->setVisible(false);
    // Shown empty, since init() is left to startCombo().
    _combo->redrawTimeBar(0);
    // Above the clock and its flash, under the combo flash.
    if (_blikCombo && _blikCombo->parent() == this) addChildAt(_combo, getChildIndex(_blikCombo.get()));
    else addChild(_combo);
    _combo->listen(CustomEvents::TIME_END, this, &HoTopPanel::onComboEnd);
}

void HoTopPanel::buildOverlays() {
    auto& art = library();
    if (auto ice = art.pixels("ice")) {
        _ice = platform::make<platform::Bitmap>(std::move(ice));
        _ice->setPosition(kClockX, kBarY);
        _ice->setAlpha(kIceAlpha);
        addChild(_ice);
    }
    // Returns null when the library has no such clip, which is why each use of a flash tests it
    // first. Mouse input is off so that a flash doesn't take taps meant for what lies under it.
    auto flash = [&](double barX) -> std::shared_ptr<platform::MovieClip> {
        auto clip = PanelGlint::fromLibrary("blikCombo");
        if (!clip) return nullptr;
        clip->gotoAndStop(1);
        clip->mouseEnabled = false;
        clip->mouseChildren = false;
        // A clip 100 wide and 40 high goes to x 745 + 50 + 30 = 825, y 5 + 20 = 25 on the combo
        // bar.
        clip->setPosition(barX + clip->width() / 2 + 30, kBarY + clip->height() / 2);
        addChild(clip);
        return clip;
    };
    _blikCombo = flash(kComboX);
    _blikOnTimeCombo = flash(kClockX);
}

void HoTopPanel::buildCounts() {
    // This count follows CHANGE_TIME_TEXT by itself, whereas the gems text below is rewritten by
    // onGemsCount().
    _addTimePackNum = platform::make<DynamicText>("x" + std::to_string(record().timePack()), kFrizBold, 24, 1, kCream,
                                                  "left", true, false, platform::FilterList{}, "x",
                                                  CustomEvents::CHANGE_TIME_TEXT, false);
    _addTimePackNum->setPosition(416, 5);
    addChild(_addTimePackNum);
    if (auto found = _graphDic.find("gemIcon"); found != _graphDic.end()) _gemIco = found->second;
    if (auto found = _graphDic.find("blik_m"); found != _graphDic.end()) {
        // The layout's clip gives way to a glint that takes no tap, in its place.
        const auto& clip = found->second;
        if (auto glint = PanelGlint::fromLibrary("blik_m"); glint && clip->parent() == this) {
            glint->name = clip->name;
            glint->setPosition(clip->x(), clip->y());
            glint->mouseEnabled = glint->mouseChildren = false;
            // Inserted before the old clip is removed, because the clip's index is what keeps the
            // glint at the same depth.
            addChildAt(glint, getChildIndex(clip.get()));
            removeChild(clip.get());
            // The dictionary must point at the glint too, as _blikM is taken from it just below.
            found->second = glint;
        }
        _blikM = std::dynamic_pointer_cast<platform::MovieClip>(found->second);
        // Parked on the last frame until onGemsCount() plays it from frame 1.
        if (_blikM) _blikM->gotoAndStop(_blikM->totalFrames());
    }
    _gemsText = platform::make<Text>("x" + std::to_string(Constants::GEMS_COLLECTED_IN_THIS_SCENE), kFrizBold, 24,
                                     1, kCream, "center", true, false, platform::FilterList{}, false);
    _gemsText->setPosition(570, 7);
    addChild(_gemsText);
}

// The first find sets the count to 1 and arms the reset timer. A second one before the timer fires
// makes it 2 and starts the combo; later finds only add time to the bar.
void HoTopPanel::itemClicked() {
    if (destroyed()) return;
    ++_iClickCount;
    if (_isCombo) {
        // Capped at a full bar: 11 s left plus 3 gives 12, not 14.
        _combo->setCurrentStart(std::min(kComboFull, _combo->currentStart() + _comboMultiplication));
    } else if (_iClickCount > 1) {
        startCombo();
    }
    // Tested again because startCombo() may just have set it, so the find that starts a combo
    // already has the combo sound and arms no second timer.
    if (_isCombo) {
        playSound("comboItemTaken");
        return;
    }
    playSound("takeitem");
    // Real time, not the level clock: the window runs on while the clock is paused.
    _clickReset = tweens().delayedCall(kComboWindowMs, [this] { _iClickCount = 0; }, shared_from_this());
}

void HoTopPanel::startCombo() {
    if (_combo->ended()) buildComboBar();  // a bar that ran out never starts again
    // Two finds at 3 s each start the bar at 6 s, or at 4 s in a mission where the multiplier is
    // 2.
    _combo->setCurrentStart(std::min(kComboFull, static_cast<int>(_iClickCount) * _comboMultiplication));
    _combo->init();
    _progress_bar->pauseTime();
    _isCombo = true;
    fadeIce(1, kIceDelayMs);
    for (const auto& clip : {_blikCombo, _blikOnTimeCombo})
        if (clip) clip->gotoAndPlay(1);
}

// Undoes startCombo(): the level clock's bar moves again, and with the count at 0 the next combo
// needs two new finds.
void HoTopPanel::onComboEnd(CustomEvents&) {
    _progress_bar->resumeTime();
    _isCombo = false;
    _iClickCount = 0;
    _combo->setCurrentStart(0);
    fadeIce(0, 0);
    if (_blikCombo) _blikCombo->gotoAndStop(1);
    playSound("bad");
}

void HoTopPanel::fadeIce(double alpha, int64_t delayMs) {
    // overwrite() is asked for so that a fade-out and an earlier fade-in don't both drive the
    // alpha.
    if (_ice)
        tweens().to(_ice, kIceFadeMs, {{"alpha", alpha}}, platform::TweenOptions().delay(delayMs).overwrite());
}

void HoTopPanel::playSound(const char* name) const {
    if (!Constants::IS_SFX) return;
    if (auto sound = Sounds::_sound()) sound->playSound(name, kSoundVolume);
}

// Passes the level bar's own event on to the bus. The combo bar sends the same event type, but
// that one goes to onComboEnd() and isn't posted on.
void HoTopPanel::onClockEnd(CustomEvents&) {
    EventManager::instance().post(CustomEvents::TIME_END);
}

// The bus carries clicks of other buttons as well, so the name decides.
void HoTopPanel::onButtonClicked(CustomEvents& e) {
    if (ClickPayload::nameOf(e) == "addTimePack") addTimePack();
}

void HoTopPanel::addTimePack() {
    GameInfo& info = record();
    // Leaves before anything is spent, so the stock can't go below 0 in the subtraction further
    // down.
    if (info.timePack() == 0) {
        EventManager::instance().post(CustomEvents::SHOW_ADSORB_POPUP, std::string("notEnoughTimePack"));
        return;
    }
    if (_blikOnTimeCombo) _blikOnTimeCombo->gotoAndPlay(1);
    // Added to what is left: 100 s becomes 130 s.
    _progress_bar->setCurrentStart(_progress_bar->currentStart() + kBoosterSeconds);
    info.setTimePack(static_cast<int64_t>(info.timePack()) - 1);  // its change event rewrites the count
    _progress_bar->checkFade();
}

void HoTopPanel::onGemsCount(CustomEvents&) {
    // Rebuilt from the shared counter rather than counted up here, so the text can't drift from
    // it.
    if (_gemsText) _gemsText->updateText("x" + std::to_string(Constants::GEMS_COLLECTED_IN_THIS_SCENE));
    pulse(_gemIco);
    if (_blikM) _blikM->gotoAndPlay(1);
}

void HoTopPanel::destroy() {
    if (destroyed()) return;
    // Holds the panel alive to the end of this method, even if letting go of listeners or children
    // drops the last outside reference.
    auto keep = weak_from_this().lock();
    // The timer's callback writes to this panel, so it must not outlast it.
    if (_clickReset) _clickReset->kill();
    _clickReset.reset();
    auto& bus = EventManager::instance();
    bus.unlisten(CustomEvents::BUTTON_CLICKED, this, &HoTopPanel::onButtonClicked);
    bus.unlisten(CustomEvents::CHANGE_GEMS_COUNT, this, &HoTopPanel::onGemsCount);
    if (_progress_bar) {
        _progress_bar->unlisten(CustomEvents::TIME_END, this, &HoTopPanel::onClockEnd);
        _progress_bar->destroy();
    }
    if (_combo) {
        _combo->unlisten(CustomEvents::TIME_END, this, &HoTopPanel::onComboEnd);
        _combo->destroy();
    }
    if (_addTimePackNum) _addTimePackNum->destroy();
    if (_ice) tweens().killTweensOf(_ice.get());
    if (_giftsButton) _giftsButton->destory();
    BasePanel::destroy();
}
