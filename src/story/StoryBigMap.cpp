/*
 * Lays out the story's big map as XML, opens the mission buttons the player has reached and turns
 * a press on one into entering that mission. Progress comes from the shared game record, which is
 * read again in each step. A press either goes straight to the story controller or opens a door
 * window, whose payment comes back over the event bus and then takes the same way in. The scene
 * has to be built before the buttons are opened and the ring, photos and counters are set.
 */
#include "story/StoryBigMap.h"

#include <algorithm>
#include <string>

#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/SaveData.h"
#include "display/Button.h"
#include "display/ClickPayload.h"
#include "display/GemsInfo.h"
#include "display/KeysInfo.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenManager.h"
#include "story/IStoryMissions.h"
#include "story/ScreenReadAhead.h"
#include "story/WaitingScreen.h"

// The index is the mission number, which is also the button's `sceneNum`. The star marks keep
// coordinates of their own, so a moved button needs its mark moved too: mission 18 stands at (397,
// 90) and its mark at (398, 90).
const std::array<platform::Point, StoryBigMap::kMissions> StoryBigMap::kMissionPositions = {{
    {68, 579},  {28, 534},  {23, 479},  {54, 434},  {111, 432}, {162, 407}, {156, 351}, {116, 313},
    {60, 292},  {30, 243},  {20, 187},  {36, 127},  {84, 85},   {142, 72},  {201, 82},  {240, 127},
    {299, 144}, {355, 133}, {397, 90},  {450, 69},  {508, 69},  {567, 85},  {623, 93},  {674, 82},
    {731, 106}, {752, 166}, {793, 205}, {844, 223}, {902, 238}, {923, 284}, {884, 331}, {870, 390},
    {915, 418}, {953, 465}, {956, 522}, {928, 574}, {877, 604}, {812, 601}, {752, 588}, {697, 561},
    {660, 510}, {607, 494}, {552, 507}, {501, 542}, {439, 561}, {375, 558}, {327, 523}, {312, 465},
    {340, 410}, {401, 395}, {470, 395}, {536, 381}, {584, 307}, {555, 249}, {485, 230},
}};

namespace {

// `afterMission` is the index of the mission whose button the mark covers, and it also forms the
// mark's name, such as "starBtn_4".
struct Mark {
    unsigned afterMission;
    platform::Point at;
};
// The star marks of the key missions, each drawn over its mission's button. The sixth sits on
// 42, one before the sixth door: the marks are pictures only.
constexpr std::array<Mark, 7> kStarMarks = {{{4, {111, 432}},
                                             {10, {20, 187}},
                                             {18, {398, 90}},
                                             {26, {794, 205}},
                                             {34, {958, 522}},
                                             {42, {553, 507}},
                                             {54, {486, 231}}}};

constexpr std::array<platform::Point, 8> kPhotoPositions = {
    {{57, 469}, {139, 182}, {77, 96}, {395, 63}, {682, 325}, {696, 437}, {308, 343}, {357, 280}}};

// A chapter ends after these missions; the last one ends at the last mission itself.
constexpr std::array<unsigned, 7> kChapterEnds = {0, 4, 10, 18, 26, 34, 42};
// The first mission of a chapter turns its photo, while the mission has no points yet.
constexpr std::array<unsigned, 6> kChapterStarts = {1, 11, 19, 27, 35, 43};

// Both delays count from the same moment: the old photo fades from 500 to 1300 ms and the new one
// comes in from 1500 to 2300 ms, so neither shows for 200 ms in between.
constexpr int64_t kPhotoTweenMs = 800;
constexpr int64_t kPhotoOutDelayMs = 500;
constexpr int64_t kPhotoInDelayMs = 1500;
constexpr double kPhotoShift = 40;
constexpr double kPhotoScale = 1.3;
constexpr double kRingInset = 6;

// Writes one layout line. Coordinates are cut to whole numbers, and `alpha` only chooses between
// shown and hidden: 0.5 would be written as 1. The strings go in unescaped, so they must already
// be valid in XML.
std::string asset(const std::string& type, const std::string& name, platform::Point at, const std::string& extra = "",
                  double alpha = 1) {
    return "<asset type=\"" + type + "\" name=\"" + name + "\" " + extra + " pX=\"" + std::to_string(int(at.x)) +
           "\" pY=\"" + std::to_string(int(at.y)) + "\" sX=\"1\" sY=\"1\" alpha=\"" + (alpha > 0 ? "1" : "0") +
           "\" rot=\"0\" adjustPos=\"0\"/>\n";
}

// The order of the lines is the drawing order: background, photos, then each button followed by
// its mark. The "b" photo of each pair starts hidden on the same spot as its "a" photo.
std::string layout() {
    std::string xml = "<data>\n" + asset("bd", "bigStoryMapBg", {0, 0});
    for (std::size_t pair = 0; pair < kPhotoPositions.size(); ++pair) {
        const std::string n = std::to_string(pair + 1);
        xml += asset("bd", "foto" + n + "a", kPhotoPositions[pair]);
        xml += asset("bd", "foto" + n + "b", kPhotoPositions[pair], "", 0);
    }
    for (unsigned m = 0; m < StoryBigMap::kMissions; ++m) {
        const std::string n = std::to_string(m);
        xml += asset("main_btn", "mission_unactive_btn", StoryBigMap::kMissionPositions[m],
                     "btnName=\"mission_" + n + "\" sceneNum=\"" + n + "\"");
        for (const Mark& mark : kStarMarks) {
            if (mark.afterMission == m) xml += asset("bd", "starBtn", mark.at, "bdName=\"starBtn_" + n + "\"");
        }
    }
    xml += asset("bd", "showStatueStar", {871, 196});
    return xml + "</data>";
}

// The callers test the result for null and then fall back to mission 0 or do nothing.
std::shared_ptr<GameInfo> record() { return GameManager::instance().gameInfo(); }

// The launcher shows the big map alone.
const platform::RegisterClass<StoryBigMap> kRegistered("StoryBigMap");

}  // namespace

StoryBigMap::StoryBigMap() { name = "StoryBigMap"; }

// The layout must be set before `createScene` builds from it. The bus listener added here is taken
// off again in `destroy`.
void StoryBigMap::init() {
    BaseMap::init();
    _xmlA = layout();
    createScene();
    EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, this, &StoryBigMap::onBtnClicked);
    ScreenReadAhead::read(ScreenReadAhead::missionMapFromBigMap());  // the mission to play next
}

// Files each mission button under its number and switches it off; `setActiveBtns` later switches
// on those the player has reached.
void StoryBigMap::prepareMainBtn() {
    BaseMap::prepareMainBtn();
    auto button = std::dynamic_pointer_cast<Button>(it);
    if (!button) return;
    button->listen(platform::MouseEvent::kClick, this, &StoryBigMap::onEnterGameBtnClick);
    if (c && (c->name == "mission_unactive_btn" || c->name == "mission_btn")) {
        putButton(button->sceneNum(), button);
        button->mouseEnabled = false;
    }
}

// Needs the buttons and pictures in place. The photo pairs are collected in order first, because
// `setMapLeveLComplete` turns the first n of them.
void StoryBigMap::graphicsAdded() {
    for (std::size_t pair = 1; pair <= kPhotoPositions.size(); ++pair) {
        const std::string n = std::to_string(pair);
        auto a = _graphDic.find("foto" + n + "a"), b = _graphDic.find("foto" + n + "b");
        if (a != _graphDic.end() && b != _graphDic.end()) _levelCompleteArr.emplace_back(a->second, b->second);
    }
    // The marks and the statue lie over buttons, which must still take their taps.
    for (const Mark& mark : kStarMarks) {
        auto found = _graphDic.find("starBtn_" + std::to_string(mark.afterMission));
        if (found != _graphDic.end()) letTapsThrough(found->second);
    }
    if (auto statue = _graphDic.find("showStatueStar"); statue != _graphDic.end()) letTapsThrough(statue->second);
    setActiveBtns();
    addRing();
    setMapLeveLComplete();
    addCounters();
}

// Without a record only mission 0 is open. The limit keeps the result a valid index: a stored 60
// gives 54.
unsigned StoryBigMap::lastOpenMission() const {
    const auto info = record();
    return std::min(info ? info->biggestMission() : 0u, kLastMission);
}

void StoryBigMap::setActiveBtns() {
    auto open = library().pixels("mission_btn");
    if (!open) platform::log("StoryBigMap: no library picture \"mission_btn\"");
    for (unsigned m = 0; m <= lastOpenMission() && m < _btnVec.size(); ++m) {
        if (!_btnVec[m]) continue;
        // Without the open picture a button keeps its closed look but can still be pressed.
        if (open) _btnVec[m]->setTexture(*open);
        _btnVec[m]->mouseEnabled = true;
    }
}

void StoryBigMap::addRing() {
    const unsigned last = lastOpenMission();
    if (last >= _btnVec.size() || !_btnVec[last]) return;
    _explosion = std::dynamic_pointer_cast<platform::MovieClip>(library().create("ring_m"));
    if (!_explosion) {
        platform::log("StoryBigMap: no library clip \"ring_m\"");
        return;
    }
    _explosion->name = "ring_m";
    _explosion->mouseEnabled = false;
    _explosion->mouseChildren = false;
    // The ring's middle sits at (x + half its size - 6, y + half its size - 6) of the button;
    // the clip is drawn from its top-left corner.
    const Button& button = *_btnVec[last];
    // A button at (111, 432) gets its ring at (105, 426).
    _explosion->setPosition(button.x() - kRingInset, button.y() - kRingInset);
    _explosion->play();
    // Over the map and the first seven photo pairs, under the last pair, the buttons and marks.
    auto below = _graphDic.find("foto8a");
    // Inserting at the index of "foto8a" puts the ring just beneath that photo. If the photo is
    // not there, the ring goes on top of what has been added so far.
    const int index = below != _graphDic.end() && below->second->parent() == this
                          ? getChildIndex(below->second.get())
                          : numChildren();
    addChildAt(_explosion, index);
}

// Counts the chapter ends that lie strictly below `c`, so a chapter is done only once the player
// has moved past its last mission: 10 gives 2 and 11 gives 3. No mission follows the last one, so
// reaching 54 itself adds the eighth.
unsigned StoryBigMap::finishedChapters(unsigned c) {
    unsigned n = 0;
    for (unsigned end : kChapterEnds) n += c > end ? 1 : 0;
    return n + (c >= kLastMission ? 1 : 0);
}

void StoryBigMap::setMapLeveLComplete() {
    const auto info = record();
    const unsigned c = info ? info->currentMission() : 0;
    // Limited to the pairs really found, so a missing picture cannot lead past the end of the
    // array.
    const unsigned n = std::min<std::size_t>(finishedChapters(c), _levelCompleteArr.size());
    for (unsigned pair = 0; pair < n; ++pair) {
        _levelCompleteArr[pair].first->setAlpha(0);
        _levelCompleteArr[pair].second->setAlpha(1);
    }
    const bool chapterStart = std::find(kChapterStarts.begin(), kChapterStarts.end(), c) != kChapterStarts.end();
    // Without a record `c` and `n` are both 0, so `info` is not touched here. With mission 11
    // current and still without points, `n` is 3 and the third photo, at index 2, is animated.
    if (n > 0 && chapterStart && info->missionInfo[c].currentScore == 0) animateChapter(_levelCompleteArr[n - 1]);
}

// First takes back the finished look that `setMapLeveLComplete` has just given the pair, then
// plays the change. The third photo, at (77, 96), grows to 1.3 while it fades out towards (37,
// 56), and its partner comes back from there to full view at (77, 96).
void StoryBigMap::animateChapter(const PhotoPair& pair) {
    const auto& [a, b] = pair;
    const double x = a->x(), y = a->y();
    a->setAlpha(1);
    b->setAlpha(0);
    b->setScaleX(kPhotoScale);
    b->setScaleY(kPhotoScale);
    b->setPosition(x - kPhotoShift, y - kPhotoShift);
    auto& tweens = platform::Runtime::current().tweens();
    // Handed over as a weak pointer, so the tweens get no owning reference to the map.
    std::weak_ptr<const void> owner = weak_from_this();
    tweens.to(a, kPhotoTweenMs,
              {{"alpha", 0}, {"scaleX", kPhotoScale}, {"scaleY", kPhotoScale}, {"x", x - kPhotoShift},
               {"y", y - kPhotoShift}},
              platform::TweenOptions().delay(kPhotoOutDelayMs).owner(owner));
    tweens.to(b, kPhotoTweenMs, {{"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}, {"x", x}, {"y", y}},
              platform::TweenOptions().delay(kPhotoInDelayMs).owner(owner));
}

// Added last, so the counters lie over the map and its buttons. The members are kept for
// `destroy`, which closes both.
void StoryBigMap::addCounters() {
    _gemsInfo = platform::make<GemsInfo>(kCounterColour);
    _gemsInfo->setPosition(852, 138);
    addChild(_gemsInfo);
    _keysInfo = platform::make<KeysInfo>(kCounterColour);
    _keysInfo->setPosition(852, 182);
    addChild(_keysInfo);
}

// A mission without a door row is entered directly. With a row, a third value above 0 means the
// door is still shut and the window opens; at 0 the mission named by the row's first value is
// entered.
void StoryBigMap::onEnterGameBtnClick(platform::MouseEvent& e) {
    auto* button = dynamic_cast<Button*>(e.currentObject());
    const auto info = record();
    if (!button || !info || destroyed()) return;
    const unsigned n = button->sceneNum();
    if (n >= info->missionInfo.size()) return;
    const auto row = info->missionInfo[n].unlockMissionArr;
    if (!row) {
        goToThisMission(n);
    } else if ((*row)[2] > 0) {
        PopupManager::instance()->addWindow(platform::make<WaitingScreen>(false, false, *row));
    } else {
        goToThisMission((*row)[0]);
    }
}

// Adds up the stars of the mission's scenes. A sum of 0, also given for a missing record or a
// number out of range, makes `goToThisMission` start the mission afresh.
unsigned StoryBigMap::checkTotalStars(unsigned mission) const {
    const auto info = record();
    unsigned sum = 0;
    if (info && mission < info->sceneInfo.size()) {
        for (const SceneInfo& slot : info->sceneInfo[mission]) sum += slot.starsNum;
    }
    return sum;
}

void StoryBigMap::goToThisMission(unsigned mission) {
    const auto info = record();
    if (!info) return;
    // The controller replaces the map while this runs: nothing of the map is used afterwards.
    auto keep = weak_from_this().lock();
    // Comes first because the controller reads the current mission from the record when it enters
    // one.
    info->setCurrentMission(mission);
    auto controller = BaseController::_instance();
    auto* story = dynamic_cast<IStoryMissions*>(controller.get());
    if (!story) {
        platform::log("StoryBigMap: no story controller to enter mission ", mission);
        return;
    }
    if (checkTotalStars(mission) > 0) {
        story->LoadSaveMission();
    } else {
        // The reset has to come before the generation, which writes the mission's star target into
        // the record and saves it. The reset also destroys the current scene, normally this map.
        story->resetCurrentMission(mission);
        story->generateNewMission();
    }
}

// The bus carries other buttons' clicks as well, so the name is tested first. "playNow" pays in
// energy and "playAfterTime" in keys; with too little of either, nothing changes and the door
// stays shut.
void StoryBigMap::onBtnClicked(CustomEvents& e) {
    const std::string name = ClickPayload::nameOf(e);
    if (name != "playNow" && name != "playAfterTime") return;
    auto* button = dynamic_cast<Button*>(ClickPayload::objectOf(e).get());
    const auto info = record();
    if (!button || !button->buttonData().params || !info || destroyed()) return;
    // A copy, so the door number and the price stay fixed while the record's own row is changed
    // below.
    const DoorRow row = *button->buttonData().params;
    const unsigned door = row[0];
    if (door >= info->missionInfo.size()) return;
    auto& doorRow = info->missionInfo[door].unlockMissionArr;
    if (name == "playNow") {
        const uint32_t price = row[1];
        if (info->energy() < price) return;
        // The test above keeps the result from going below 0: 30 energy at a price of 20 leaves
        // 10.
        info->setEnergy(int64_t(info->energy()) - price);
        if (doorRow) (*doorRow)[2] = 0;
        // Saved once the energy is taken and the door is open, so the file holds both changes
        // together.
        SaveData::saveData(*info);
    } else {
        const uint32_t price = Constants::keysToNext(true);
        if (info->currentKeyCount() < price) return;
        info->setCurrentKeyCount(int64_t(info->currentKeyCount()) - price);
        // Marked open before the mission opens, so the generation's save holds the open door.
        if (doorRow) (*doorRow)[2] = 0;
    }
    goToThisMission(door);
}

// Does its work once. The listener goes first, so that a later payment click no longer reaches
// this map, and the base class tears down the rest last.
void StoryBigMap::destroy() {
    if (destroyed()) return;
    EventManager::instance().unlisten(CustomEvents::BUTTON_CLICKED, this, &StoryBigMap::onBtnClicked);
    if (_gemsInfo) _gemsInfo->destroy();
    if (_keysInfo) _keysInfo->destroy();
    _explosion.reset();
    BaseMap::destroy();
}
