/*
 * Shows the result of a play and decides whether the player may move on. init lets the base build
 * the layout first, since the later steps look up its pieces, then adds the values and the mission
 * panel. The rule for NEXT follows the panel because it switches that panel's button. The gem
 * count and the chosen picture come from shared Constants, the picture having been left there by
 * the mode choice. destroy resets the gem count for the next play.
 */
#include "story/PointSummary.h"

#include <string>

#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/Text.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/TweenManager.h"
#include "story/IMissionPanel.h"
#include "story/IStoryCutScenes.h"
#include "story/StoryWindows.h"

namespace {
const char* const kLayout = R"(<data>
  <asset type="bd" name="popUpBg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="paper" pX="98" pY="70" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="artLine" pX="302" pY="136" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="starSelect" pX="800" pY="150" sX="1" sY="1" alpha="0" rot="0"/>
  <asset type="bd" name="lineSilver" pX="420" pY="220" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" bdName="lineSilver2" pX="420" pY="275" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" bdName="lineSilver3" pX="420" pY="330" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="picture" pX="150" pY="215" sX="1" sY="1" alpha="1" rot="-15"/>
  <asset type="bd" name="pineskaSelect" pX="196" pY="172" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="gemIcon" pX="585" pY="337" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="title" info="mes_11" font="_FrizQuadrata" size="34" color="0x352F24" align="center" width="524" pX="250" pY="88" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="timeScore" info="Time score:" font="_FrizQuadrata" size="24" color="0x352F24" align="left" width="1" pX="420" pY="182" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="accuracy" info="Accuracy:" font="_FrizQuadrata" size="24" color="0x352F24" align="left" width="1" pX="420" pY="237" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="levelScore" info="Level score:" font="_FrizQuadrata" size="24" color="0x352F24" align="left" width="1" pX="420" pY="292" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="photos" info="Photos:" font="_FrizQuadrata" size="24" color="0x352F24" align="left" width="1" pX="420" pY="347" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco_small" btnName="onPlayAgainTime" adjustPos="0" windowToDestroy="0" pX="330" pY="420" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="REPLAY" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
  <asset type="main_btn" name="btn_deco_small" btnName="onLevelMenu" adjustPos="0" windowToDestroy="1" pX="544" pY="420" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="OK" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
</data>)";

constexpr double kValuesX = 660;
constexpr unsigned kValuesWidth = 120;
// These match the pY of the four labels in the layout, so a label and its value have to be moved
// together.
constexpr std::array<double, 4> kRowsY = {182, 237, 292, 347};
constexpr uint32_t kInk = 0x352F24;
}  // namespace

PointSummary::PointSummary(unsigned sceneNum, unsigned timeScore, unsigned bonusScore, bool timer, bool clickThis)
    : BaseResultScreen(timer, clickThis), _sceneNum(sceneNum), _timeScore(timeScore), _bonusScore(bonusScore) {
    name = "PointSummary";
}

void PointSummary::createXml() { _xmlA = kLayout; }

void PointSummary::init() {
    BaseResultScreen::init();
    showKind("HO game");
    addRows();
    _panel = StoryWindows::addMissionPanel(*this, int(_timeScore + _bonusScore));
    applyNextRule();
    // Only hidden-object plays swap the picture; in other modes the one from the layout stays.
    if (StoryWindows::currentMode() == "ho") showChosenPicture();
}

void PointSummary::addRows() {
    // In the order of the labels: time score, accuracy, level score, photos. A time score of 120
    // and a bonus of 300 show as 120, 300 and 420. The sum is widened first so that two large
    // unsigned values cannot wrap.
    const std::array<int64_t, 4> values = {_timeScore, _bonusScore, int64_t(_timeScore) + _bonusScore,
                                           Constants::GEMS_COLLECTED_IN_THIS_SCENE};
    auto& tweens = platform::Runtime::current().tweens();
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto value = platform::make<Text>(std::to_string(values[i]), "_FrizQuadrataBold", 24, kValuesWidth, kInk,
                                          "right", true, false, platform::FilterList{}, false);
        value->setPosition(kValuesX, kRowsY[i]);
        value->setAlpha(0);
        addChild(value);
        // The delays are 500, 1000, 1500 and 2000 ms and a fade lasts 500, so each row starts as
        // the one before it ends and the last is done at 2500.
        tweens.to(value, kRowFadeMs, {{"alpha", 1}}, platform::TweenOptions().delay(kRowStepMs * int64_t(i + 1)));
        _rowValues[i] = std::move(value);
    }
    // The star has alpha 0 in the layout and fades in at 2000 ms, together with the fourth row.
    if (auto star = _graphDic.find("starSelect"); star != _graphDic.end())
        tweens.to(star->second, kRowFadeMs, {{"alpha", 1}}, platform::TweenOptions().delay(kStarDelayMs));
}

// NEXT needs both enough points and enough stars, and reaching a limit exactly is enough. With
// limits of 1000 points and 5 stars, 1000 and 5 pass, while 1000 and 4 switch NEXT off.
void PointSummary::applyNextRule() {
    const auto& info = GameManager::instance().gameInfo();
    if (!info) return;
    const unsigned mission = info->currentMission();
    if (mission >= info->missionInfo.size()) return;
    auto* panel = dynamic_cast<IMissionPanel*>(_panel.get());
    if (info->missionInfo[mission].currentScore < Constants::getMissionPointsToEnd()) return;  // stays inactive
    if (info->getTotalStars(mission) < Constants::getStarsToComplete()) {
        if (panel) panel->unActiveNextBtn();
        return;
    }
    // Replaying an earlier mission does not bring the dialogue, as its number is below the highest
    // one reached. The flag is cleared before the call, so a later result window will not show the
    // dialogue again while it stays false.
    if (info->currentMission() == info->biggestMission() && Constants::showMissionCutScene) {
        Constants::showMissionCutScene = false;
        if (auto* story = dynamic_cast<IStoryCutScenes*>(BaseController::_instance().get()))
            story->showCutScene(kMissionCompleteDialog);
    }
    // Set even when there is no panel, so nextActive reports the state of the mission and not that
    // of the button.
    _nextActive = true;
    if (panel) panel->activeNextBtn();
}

void PointSummary::showChosenPicture() {
    auto chosen = std::dynamic_pointer_cast<platform::Bitmap>(Constants::POINT_SUMMARY_FOTO);
    auto picture = layoutPicture();
    // If there is no chosen bitmap, it has no pixels, or the layout has no picture to replace, the
    // window stays as it was built.
    if (!chosen || !chosen->pixelData() || !picture) return;
    // A picture of its own, where the chosen one stood in the mode choice.
    auto shown = platform::make<platform::Bitmap>(chosen->pixelData());
    shown->smoothing = true;
    shown->name = "picture";
    shown->setPosition(chosen->x(), chosen->y());
    shown->setRotation(chosen->rotation());
    shown->setScaleX(chosen->scaleX());
    shown->setScaleY(chosen->scaleY());
    // The new picture takes the old one's depth. The index has to be read while the old one is
    // still a child, so the removal comes after.
    addChildAt(shown, getChildIndex(picture.get()));
    picture->removeFromParent();
    // Later lookups of "picture" must find the new bitmap, not the removed one.
    _graphDic["picture"] = shown;
    bringPinToFront();
}

void PointSummary::destroy() {
    if (destroyed()) return;
    // The photos row already holds its number as text, so the reset does not change what is on
    // screen.
    Constants::GEMS_COLLECTED_IN_THIS_SCENE = 0;
    auto& tweens = platform::Runtime::current().tweens();
    for (const auto& value : _rowValues) {
        // Closing early can leave fades waiting or running, and they are stopped before the base
        // teardown. The values are null if init never ran.
        if (value) tweens.killTweensOf(value.get());
    }
    if (auto star = _graphDic.find("starSelect"); star != _graphDic.end()) tweens.killTweensOf(star->second.get());
    BaseResultScreen::destroy();
}
