/*
 * Shows the current mission's progress along a panel: score, bar, stars, energy, keys and gems.
 * graphicsAdded reads the game record once, builds the parts in order of need and then subscribes
 * to the event bus; destroy undoes this. NEXT has two states that differ in name as well as look,
 * and the name decides what a press means: "onNextMission" or "showstarsTut". The panel starts in
 * the second state, and its owner switches it through activeNextBtn and unActiveNextBtn. When made
 * with points just won, it first shows the score without them and then brings in the full one.
 */
#include "story/MissionPanel.h"

#include <algorithm>
#include <string>

#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GlobalTime.h"
#include "display/BaseTimeBar.h"
#include "display/Button.h"
#include "display/ClickPayload.h"
#include "display/DynamicText.h"
#include "display/GemsInfo.h"
#include "display/KeysInfo.h"
#include "display/Text.h"
#include "display/TweenManager.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenManager.h"

namespace {
const char* const kLayout = R"(<data>
  <asset type="bd" name="panelBg" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="energyIcon" pX="180" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="164" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="350" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="836" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt2" info="Score:" font="_FrizQuadrata" size="24" color="0xFFFFCC" align="left" width="1"
         pX="370" pY="37" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="unActiveBtnDeco" btnName="onNextMission" windowToDestroy="0" adjustPos="0"
         pX="853" pY="32" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="NEXT" textName="textBtn" font="_FrizQuadrataBold" size="22" color="0x000000" align="left" width="1"
             pX="0" pY="0"/>
  </asset>
  <asset type="mc" name="blik_m" pX="205" pY="42" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco_small" btnName="onMenu" windowToDestroy="0" adjustPos="0"
         pX="7" pY="32" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="MENU" textName="textBtn" font="_FrizQuadrataBold" size="22" color="0xFFFFCC" align="left" width="1"
             pX="0" pY="0"/>
  </asset>
</data>)";

constexpr uint32_t kTextColour = 0xFFFFCC;
constexpr uint32_t kCountdownColour = 0xFF9900;
constexpr unsigned kTextSize = 24;
const std::string kFont = "_FrizQuadrataBold";
constexpr double kStarX = 23, kStarStep = 18, kStarY = 8;

std::shared_ptr<GameInfo> record() { return GameManager::instance().gameInfo(); }

std::string scoreLine(int64_t score, double target) {
    return std::to_string(std::max<int64_t>(score, 0)) + "/" + std::to_string(static_cast<int64_t>(target));
}

// The result windows make the panel by name, with the points just won.
const bool kRegistered = [] {
    // With no argument the points are -1, which graphicsAdded takes as nothing won, so no score
    // animation runs.
    platform::ClassRegistry::instance().add("MissionPanel", [](const platform::ClassRegistry::Args& args) {
        return std::static_pointer_cast<platform::Object>(
            platform::make<MissionPanel>(platform::ClassRegistry::arg(args, 0, -1)));
    });
    return true;
}();

}  // namespace

MissionPanel::MissionPanel(int scoreToAdd) : _scoreToAdd(scoreToAdd) { name = "MissionPanel"; }

void MissionPanel::createXml() { _xmlA = kLayout; }

// The inactive state comes after the base init because unActiveNextBtn does nothing until
// graphicsAdded has found the button.
void MissionPanel::init() {
    BasePanel::init();
    unActiveNextBtn();
}

// The order matters: the stars are children of the progress bar, and the score animation works on
// the text that addTexts makes.
void MissionPanel::graphicsAdded() {
    BasePanel::graphicsAdded();
    const auto info = record();
    const unsigned m = info ? info->currentMission() : 0;
    // Without a record, or with a mission number past its slots, the score shown is 0.
    const uint32_t score = info && m < info->missionInfo.size() ? info->missionInfo[m].currentScore : 0;
    const double target = Constants::getMissionPointsToEnd(m);

    if (auto found = _graphDic.find("blik_m"); found != _graphDic.end()) {
        _blik = std::dynamic_pointer_cast<platform::MovieClip>(found->second);
        // Rests on its last frame until animEnergy plays it from the first.
        if (_blik) _blik->gotoAndStop(_blik->totalFrames());
    }
    // The pointer is kept because the button's name changes with its state, so a later search by
    // the name it bears could miss it.
    if (auto found = _graphDic.find("onNextMission"); found != _graphDic.end())
        _nextBtn = std::dynamic_pointer_cast<Button>(found->second);

    addProgressBar(m, score);
    addStars(m);
    addTexts(score, target);
    _keysInfo = platform::make<KeysInfo>();
    _keysInfo->setPosition(845, 0);
    addChild(_keysInfo);
    _gemsInfo = platform::make<GemsInfo>();
    _gemsInfo->setPosition(675, 0);
    addChild(_gemsInfo);
    if (_scoreToAdd > 0) startScoreAnimation(score, target);

    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &MissionPanel::onBtnClicked);
    bus.listen(CustomEvents::GLOBAL_TIME_END, this, &MissionPanel::onGlobalEnd);
    followEnergy();
}

// The bar's full value is the mission's points target, and redrawTimeBar sets it to the current
// score. A missing frame picture is logged, and the bar is made all the same, since addStars needs
// it as a parent.
void MissionPanel::addProgressBar(unsigned m, uint32_t score) {
    auto frame = library().pixels("missionFrame");
    if (!frame) platform::log("MissionPanel: no library picture \"missionFrame\"");
    _progressBar = std::make_shared<BaseTimeBar>(
        std::move(frame), static_cast<int>(Constants::getMissionPointsToEnd(m)), 0, 0, 0, 0, 0,
        library().pixels("missionProgressBg"), 1, 1, 0, 0, false, library().pixels("MissionProgressBar"));
    _progressBar->setPosition(574, 38);
    addChild(_progressBar);
    _progressBar->redrawTimeBar(score);
}

// One star per star needed, the first ones lit. With 5 needed and 2 done, stars 0 and 1 are lit
// and they stand at x 23, 41, 59, 77 and 95. Stars won beyond the need are not drawn.
void MissionPanel::addStars(unsigned m) {
    const auto info = record();
    const unsigned done = info ? info->getTotalStars(m) : 0;
    const unsigned count = Constants::getStarsToComplete(m);
    for (unsigned i = 0; i < count; ++i) {
        const char* picture = i < done ? "starActProgress" : "starUnacProgress";
        auto pixels = library().pixels(picture);
        // The place comes from i, so a missing picture leaves a gap and does not move the others.
        if (!pixels) continue;
        auto star = platform::make<platform::Bitmap>(std::move(pixels));
        star->smoothing = true;
        star->name = picture;
        star->setPosition(kStarX + kStarStep * i, kStarY);
        _progressBar->addChild(star);
        _stars.push_back(star);
    }
}

void MissionPanel::addTexts(uint32_t score, double target) {
    const auto info = record();
    // The countdown is made only while the global timer ticks, so _timeToNextEnergy may be null
    // wherever it is used.
    if (GlobalTime::instance().timeTick()) {
        _timeToNextEnergy = platform::make<DynamicText>(
            Constants::getHourlyFormat(GlobalTime::instance().currentRestoreTime()), kFont, kTextSize, 1,
            kCountdownColour, "left", true, false, platform::FilterList{}, "",
            CustomEvents::CHANGE_TIME_TO_NEXT_ENERGY_TEXT, false);
        _timeToNextEnergy->setPosition(238, 0);
        addChild(_timeToNextEnergy);
    }
    _energyTxt = platform::make<DynamicText>("x" + std::to_string(info ? info->energy() : 0), kFont, kTextSize, 1,
                                             kTextColour, "left", true, false, platform::FilterList{}, "x",
                                             CustomEvents::CHANGE_ENERGY_TEXT, false);
    _energyTxt->setPosition(230, 37);
    addChild(_energyTxt);

    _scoreTxt = platform::make<Text>(scoreLine(score, target), kFont, kTextSize, 1, kTextColour, "left", true, false,
                                     platform::FilterList{}, false);
    // Used if the label is not found. Otherwise the score follows the label's real width: a label
    // 70 px wide at 370, 37 puts it at 442, 39.
    double x = 370, y = 37;
    if (auto label = _graphDic.find("txt2"); label != _graphDic.end()) {
        x = label->second->x() + label->second->width() + 2;
        y = label->second->y() + 2;
    }
    _scoreTxt->setPosition(x, y);
    addChild(_scoreTxt);
}

// The record already holds the points just won, so the old score is found by taking them off: 1200
// with 300 won shows 900 first and 1200 after kScoreShowMs. The cast to a signed 64-bit value
// keeps the difference from wrapping around when more was won than is recorded; scoreLine then
// shows 0.
void MissionPanel::startScoreAnimation(uint32_t score, double target) {
    _scoreTxt->updateText(scoreLine(int64_t(score) - _scoreToAdd, target));
    Managers::TweenManager::getInstance()->scaleTween(
        _scoreTxt, 1, kScorePulseSeconds, kScorePulseScale, kScorePulseScale, kScorePulseDelayMs / 1000.0,
        platform::Point{_scoreTxt->x() - 10, _scoreTxt->y() - 5});
    // The delayed call holds the text weakly and carries the finished line by value. It neither
    // keeps the text alive nor touches the panel, and does nothing if the text has gone.
    std::weak_ptr<Text> text = _scoreTxt;
    const std::string line = scoreLine(score, target);
    platform::Runtime::current().tweens().delayedCall(
        kScoreShowMs,
        [text, line] {
            if (auto t = text.lock()) t->updateText(line);
        },
        weak_from_this().lock());
}

// Picture and label colour change separately: if the library lacks the picture, the old one stays
// but the colour still follows the state.
void MissionPanel::setNextPicture(const std::string& picture, uint32_t textColour) {
    if (!_nextBtn) return;
    if (auto pixels = library().pixels(picture)) _nextBtn->setTexture(*pixels);
    if (_nextBtn->text()) _nextBtn->text()->setTextColor(textColour);
}

// The name goes back to the layout's "onNextMission", so onBtnClicked lets the press pass and no
// tutorial opens.
void MissionPanel::activeNextBtn() {
    if (!_nextBtn) return;
    _nextBtn->name = "onNextMission";
    setNextPicture("btn_deco_small", 0xFFFFFF);
    _nextBtn->setAlpha(1);
    _nextBtn->mouseEnabled = true;
}

// The button only looks disabled. It still takes presses, and the new name turns them into a
// request for the stars tutorial.
void MissionPanel::unActiveNextBtn() {
    if (!_nextBtn) return;
    _nextBtn->name = "showstarsTut";
    setNextPicture("unActiveBtnDeco", 0x000000);
}

// The bus carries the presses of other buttons too, hence the test on the object itself and then
// on the name, which tells the inactive state from the active one.
void MissionPanel::onBtnClicked(CustomEvents& e) {
    // Only the panel whose own NEXT was pressed opens the tutorial.
    if (!_nextBtn || ClickPayload::objectOf(e).get() != _nextBtn.get()) return;
    if (ClickPayload::nameOf(e) != "showstarsTut") return;
    auto tutorial = platform::ClassRegistry::instance().createAs<platform::DisplayObject>("StarsTutorial",
                                                                                        {false, true});
    // Made by class name through the registry, so the result may be null; the press then has no
    // effect beyond a log line.
    if (!tutorial) {
        platform::log("MissionPanel: no stars tutorial to show");
        return;
    }
    // Put on the stage and not in the panel, so that it lies over the whole screen.
    platform::Runtime::current().stage().addChild(tutorial);
}

// Moving the pointer out leaves the member null, so destroy will not end the same countdown a
// second time, and a repeated event finds nothing to do.
void MissionPanel::onGlobalEnd(CustomEvents&) {
    if (auto countdown = std::move(_timeToNextEnergy)) countdown->destroy();
}

// The icon pulses, and the clip that graphicsAdded parked on its last frame runs again from frame
// 1.
void MissionPanel::animEnergy(const CustomEvents*) {
    pulse(_energyIcon);
    if (_blik) _blik->gotoAndPlay(1);
}

// The bus was given this panel's bare address, so both subscriptions must end before the panel
// goes, or a later event would call into a dead object. Each must name the same event and method
// as its listen call.
void MissionPanel::destroy() {
    if (destroyed()) return;
    auto& bus = EventManager::instance();
    bus.unlisten(CustomEvents::BUTTON_CLICKED, this, &MissionPanel::onBtnClicked);
    bus.unlisten(CustomEvents::GLOBAL_TIME_END, this, &MissionPanel::onGlobalEnd);
    Managers::TweenManager::getInstance()->destroyTween();
    if (_progressBar) _progressBar->destroy();
    // The countdown may be null here, either never made or already ended by onGlobalEnd.
    for (const auto& text : {_energyTxt, _timeToNextEnergy}) {
        if (text) text->destroy();
    }
    if (_keysInfo) _keysInfo->destroy();
    if (_gemsInfo) _gemsInfo->destroy();
    BasePanel::destroy();
}
