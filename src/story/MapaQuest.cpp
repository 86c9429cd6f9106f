/*
 * Turns a mission's record into a board of pictures. init fixes the mission index, takes its pool
 * and pattern and marks the pattern's slots enabled; graphicsAdded dresses the slot buttons in the
 * recorded picture order and adds the panel; onAddedToStage reads the enabled marks to darken a
 * picture or give it stars. The game record is the shared state: pattern and order are written
 * into it, so a later showing finds the same board. The slot number is the common index of kSlots,
 * _btnVec, the stored order and the mission's sceneInfo.
 */
#include "story/MapaQuest.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/Button.h"
#include "display/LeafsManager.h"
#include "display/SavesOffLine.h"
#include "display/Text.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorTransform.h"
#include "platform/tween/TweenManager.h"
#include "story/MissionPanel.h"
#include "story/ScreenReadAhead.h"

namespace {

// Positions are as laid out; onAddedToStage lifts the buttons by kShift afterwards.
struct Slot {
    double x, y, rotation;
};
// Where the pictures are pinned, and how each is tilted.
constexpr std::array<Slot, Constants::SCENE_NUMBERS> kSlots = {{{4, 127, -7},
                                                              {215, 85, 5},
                                                              {331, 171, -21},
                                                              {607, 84, 13},
                                                              {792, 85, 3},
                                                              {4, 285, -4},
                                                              {226, 253, 4},
                                                              {418, 256, -4.5},
                                                              {576, 293, -3},
                                                              {803, 216, 14.5},
                                                              {37, 386, 11},
                                                              {254, 413, 0},
                                                              {529, 397, 8},
                                                              {764, 405, 3}}};

// The line that says saves are off: on the board, just above the mission panel and its gem.
constexpr unsigned kSavesOffWidth = 760;
// The panel starts at y 520, so the line has 36 px above it.
constexpr double kSavesOffX = 132, kSavesOffY = 484;

const char* const kMiniGame = "minigame_btn";
const std::array<const char*, 3> kPatternPictures = {"pattern_1", "pattern_2", "pattern_3"};
constexpr double kDarken = 0.5;  // a black tint: every channel halved
constexpr double kStarInset = 5;
constexpr unsigned kModesPerPicture = 3;

// to_string writes six decimals, so there is a point to stop the stripping of zeros: -4.5 goes
// from "-4.500000" to "-4.5", and 250 from "250.000000" to "250." and then "250", its own zero
// kept.
std::string number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// The order of the assets is the stacking order: board, slot buttons, pattern overlays, then the
// stage paper. onAddedToStage relies on the overlays lying above the buttons.
std::string layout() {
    std::string xml = R"(<data>
  <asset type="bd" name="mapQuest_bg" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
)";
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        // Every slot starts with the same placeholder picture; graphicsAdded swaps in the real
        // one. sceneNum carries the slot number that prepareMainBtn files the button under.
        xml += "  <asset type=\"main_btn\" name=\"enter_game_btn\" btnName=\"slot_" + std::to_string(i) +
               "\" sceneNum=\"" + std::to_string(i) + "\" adjustPos=\"0\" pX=\"" + number(kSlots[i].x) + "\" pY=\"" +
               number(kSlots[i].y) + "\" sX=\"1\" sY=\"1\" alpha=\"1\" rot=\"" + number(kSlots[i].rotation) + "\"/>\n";
    }
    for (const char* overlay : kPatternPictures) {
        xml += std::string("  <asset type=\"bd\" name=\"") + overlay +
               "\" pX=\"0\" pY=\"-84\" sX=\"1\" sY=\"1\" alpha=\"1\" rot=\"0\"/>\n";
    }
    xml += R"(  <asset type="bd" name="stagePaper" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="stageTxt" info="Stage:" font="_Komix" size="14" color="0x333333" align="left" width="1" pX="26" pY="50" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";
    return xml;
}

// May be null; the callers check it and fall back to the first mission, the first pattern or the
// plain pool.
std::shared_ptr<GameInfo> record() { return GameManager::instance().gameInfo(); }

}  // namespace

// The launcher shows a mission's map alone, with the current mission's star goal.
static const bool kRegistered = [] {
    platform::ClassRegistry::instance().add("MapaQuest", std::function<std::shared_ptr<platform::Object>()>([] {
        return platform::make<MapaQuest>(Constants::getStarsToComplete());
    }));
    return true;
}();

MapaQuest::MapaQuest(unsigned starsToComplete) {
    name = "MapaQuest";
    _starsToComplete = starsToComplete;
}

// The pool has one entry per slot, and a later scene takes the place of an earlier one, so its
// length stays fourteen. Missions count from 0: for m = 10, ho14 stands for ho8 and ho15 for ho12,
// while ho9 and ho10 are still there.
std::vector<std::string> MapaQuest::poolFor(unsigned m) {
    std::vector<std::string> pool = {"ho1", "ho2", "ho7",     "ho3", "ho4",  "ho5",  "ho6",
                                     "ho8", "ho12", kMiniGame, "ho9", "ho10", "ho11", "ho13"};
    auto replace = [&pool](const char* from, const char* to) { std::replace(pool.begin(), pool.end(), std::string(from), std::string(to)); };
    if (m > 3) replace("ho8", "ho14");
    if (m > 9) replace("ho12", "ho15");
    if (m > 17) replace("ho9", "ho16");
    if (m > 25) replace("ho10", "ho17");
    return pool;
}

// The result becomes the button's name and, in onAddedToStage, its game type. A picture that is
// neither a "ho" one nor the mini-game keeps its own name.
std::string MapaQuest::buttonNameFor(const std::string& picture) {
    if (picture.find("ho") != std::string::npos) {
        std::string n = picture;
        for (std::size_t at; (at = n.find("ho")) != std::string::npos;) n.erase(at, 2);
        return "ho_" + n;
    }
    return picture == kMiniGame ? "math_1" : picture;
}

// The pool and the pattern must be set before createScene, because the filling of the slots reads
// both.
void MapaQuest::init() {
    BaseMap::init();
    const auto info = record();
    // Clamped to the last slot of the record, as _mission indexes missionInfo and sceneInfo
    // without further checks.
    _mission = info ? std::min<uint32_t>(info->currentMission(), GameInfo::kMissionSlots - 1) : 0;
    _patternHoOrder = poolFor(_mission);
    choosePattern();
    if (info) {
        // Marks are set here but not cleared, so a slot enabled earlier in the record stays
        // enabled.
        for (unsigned slot : patterns_activeBtnsIndexArr[_currentPattern]) info->sceneInfo[_mission][slot].isEnable = true;
    }
    _xmlA = layout();
    createScene();
}

// The first mission uses pattern 0 and leaves the record alone. For the others, stored is a
// reference, so the choice lands in the record. It follows from the mission number, not from
// chance: mission 4 gets 4 % 3 = 1, slots 3, 5, 8 and 10.
void MapaQuest::choosePattern() {
    const auto info = record();
    if (_mission == 0 || !info) {
        _currentPattern = 0;
        return;
    }
    int32_t& stored = info->missionInfo[_mission].currentPattern;
    // Drawn once; a stored value that names no pattern is drawn again.
    if (stored < 0 || stored >= int32_t(patterns_activeBtnsIndexArr.size())) stored = int32_t(_mission % 3);
    _currentPattern = stored;
}

// Files the button by its slot number, so that _btnVec[i] can be matched with order[i] and
// slots[i] whatever order the buttons were made in.
void MapaQuest::prepareMainBtn() {
    BaseMap::prepareMainBtn();
    if (auto button = std::dynamic_pointer_cast<Button>(it)) putButton(button->sceneNum(), button);
}

// Shuffles a copy of the pool from the last slot down, swapping slot k with one drawn from 0 to k.
// It stores nothing itself; slotOrder keeps the result.
std::vector<std::string> MapaQuest::drawOrder() const {
    std::vector<std::string> order = _patternHoOrder;
    for (int k = int(order.size()) - 1; k >= 0; --k) {
        const int i = Constants::getRandom(0, k);
        std::swap(order[k], order[i]);
    }
    const Pattern& active = patterns_activeBtnsIndexArr[_currentPattern];
    const bool hasMiniGame = std::any_of(active.begin(), active.end(), [&](unsigned s) { return order[s] == kMiniGame; });
    // The mini-game is always one of the four; the copy the shuffle put elsewhere stays.
    if (!hasMiniGame) order[active[Constants::getRandom(0, kActiveSlots - 1)]] = kMiniGame;
    return order;
}

// Every slot filled with a picture of this mission's pool (a damaged or edited record, or one from
// a build with other rooms, may name others, which would be empty frames).
bool MapaQuest::isShowableOrder(const std::vector<std::string>& order) const {
    // Membership is tested, not uniqueness: an order from drawOrder may repeat the mini-game, and
    // refusing that would make slotOrder draw a new board at every showing.
    const auto inPool = [this](const std::string& name) {
        return std::find(_patternHoOrder.begin(), _patternHoOrder.end(), name) != _patternHoOrder.end();
    };
    return order.size() == Constants::SCENE_NUMBERS && std::all_of(order.begin(), order.end(), inPool);
}

// Returns a copy of the recorded order, having filled the record first where needed. Without a
// record the plain pool serves.
std::vector<std::string> MapaQuest::slotOrder() {
    const auto info = record();
    if (!info) return _patternHoOrder;
    auto& stored = info->missionInfo[_mission].hoOrderArr;
    if (_mission == 0) {
        // The first mission is not shuffled. Its pool has the mini-game at index 9, which is one
        // of pattern 0's slots 1, 7, 9 and 11, so the mini-game is open there too.
        stored = _patternHoOrder;
    } else if (!isShowableOrder(stored)) {
        // Never shown, or a stored order that cannot be shown: drawn now, kept from now on.
        stored = drawOrder();
    }
    return stored;
}

// Overlays come first, then the pictures, and last the children that must lie on top: the panel,
// the mission number and the saves line.
void MapaQuest::graphicsAdded() {
    // The overlays and the paper lie over the pictures, which must still take their taps.
    for (std::size_t p = 0; p < kPatternPictures.size(); ++p) {
        auto found = _graphDic.find(kPatternPictures[p]);
        if (found == _graphDic.end()) continue;
        letTapsThrough(found->second);
        // The picture's parent, where it has one, is what gets shown or hidden. These holders are
        // kept because onAddedToStage places the open buttons beneath the first of them.
        auto holder = found->second->parent() ? std::static_pointer_cast<platform::DisplayObject>(
                                                     found->second->parent()->shared_from_this())
                                               : found->second;
        holder->setVisible(int(p) == _currentPattern);
        _patternsGraphArr.push_back(holder);
    }
    if (auto paper = _graphDic.find("stagePaper"); paper != _graphDic.end()) letTapsThrough(paper->second);
    const std::vector<std::string> order = slotOrder();
    for (std::size_t i = 0; i < _btnVec.size() && i < order.size(); ++i) {
        if (!_btnVec[i]) continue;
        // The name is set even when the picture is missing from the library, since the button's
        // game type is taken from it later.
        _btnVec[i]->name = buttonNameFor(order[i]);
        if (auto picture = library().pixels(order[i]))
            _btnVec[i]->setTexture(*picture);
        else
            platform::log("MapaQuest: no library picture \"", order[i], "\"");
    }
    _panel = platform::make<MissionPanel>();
    _panel->setPosition(0, 520);
    addChild(_panel);

    // Players count missions from 1, the record from 0.
    auto numberTxt = platform::make<Text>(std::to_string(_mission + 1), Text::kKomix, 45, 90, 0xE34A2B, "center", false,
                                          false, platform::FilterList{}, false);
    numberTxt->name = "missionNumber";
    numberTxt->setPosition(30, 75);
    addChild(numberTxt);
    _graphDic[numberTxt->name] = numberTxt;

    auto savesOff = platform::make<SavesOffLine>(kSavesOffWidth);
    savesOff->setPosition(kSavesOffX, kSavesOffY);
    addChild(savesOff);
    _graphDic[savesOff->name] = savesOff;

    _leafs = platform::make<LeafsManager>(true);
}

// Reads the enabled marks that init set and the button names that graphicsAdded gave, so it has to
// come after both.
void MapaQuest::onAddedToStage() {
    BaseMap::onAddedToStage();
    const auto info = record();
    if (!info) return;
    const auto& slots = info->sceneInfo[_mission];
    const platform::DisplayObject* overlay = _patternsGraphArr.empty() ? nullptr : _patternsGraphArr.front().get();
    std::vector<std::string> backdrops;  // of the rooms open to play, read while the map shows
    for (std::size_t i = 0; i < _btnVec.size() && i < slots.size(); ++i) {
        const auto& button = _btnVec[i];
        if (!button) continue;
        // Lifts the button by 84 from where it stands: slot 0 goes from y 127 to 43.
        button->setY(button->y() - kShift);
        button->buttonData().gameType = button->name;
        if (slots[i].isEnable) {
            if (auto backdrop = ScreenReadAhead::backdropFor(button->name); !backdrop.empty())
                backdrops.push_back(std::move(backdrop));
        }
        if (!slots[i].isEnable) {
            button->mouseEnabled = false;
            // Moves a closed picture down to the depth of slot 0's button, so that it does not
            // cover the open ones where they overlap.
            if (_btnVec[0] && _btnVec[0]->parent() == this) setChildIndex(button.get(), getChildIndex(_btnVec[0].get()));
            button->setColorTransform(platform::ColorTransform::tint(0x000000, kDarken));
            continue;
        }
        addStars(*button, slots[i]);
        if (overlay && overlay->parent() == this) {
            // The open button changes places with whatever lies directly under the first overlay:
            // it comes up as far as it can and still stays beneath the pattern drawing.
            const int beneath = getChildIndex(overlay) - 1;
            if (beneath >= 0 && getChildAt(beneath) != button.get()) swapChildren(button.get(), getChildAt(beneath));
        }
        // A default transform puts the picture back to its own colours.
        button->setColorTransform({});
    }
    ScreenReadAhead::read(ScreenReadAhead::missionMapAhead(std::move(backdrops)));
    applyNextRule();
    platform::Runtime::current().tweens().to(self<MapaQuest>(), kSlideMs, {{"y", 0}},
                                             platform::TweenOptions().owner(weak_from_this()));
}

// Silver stars count the finished modes and don't say which ones: with the first and third mode
// done, the first two stars are silver. Both rows step by the grey star's width, so with a width
// of 20 they stand at x 5, 25 and 45, and the silver ones, added later, cover the grey.
void MapaQuest::addStars(Button& button, const SceneInfo& slot) {
    auto grey = library().pixels("starUnactive");
    auto silver = library().pixels("silverStar");
    const double w = grey ? grey->width() : 0;
    unsigned done = 0;
    for (const ModeEntry& mode : slot.modeSelectArr) done += mode.done > 0 ? 1 : 0;
    for (unsigned j = 0; j < kModesPerPicture && grey; ++j) {
        auto star = platform::make<platform::Bitmap>(grey);
        star->smoothing = true;
        star->setPosition(kStarInset + j * w, kStarInset);
        button.addChild(star);
    }
    for (unsigned j = 0; j < done && silver; ++j) {
        auto star = platform::make<platform::Bitmap>(silver);
        star->smoothing = true;
        star->name = "silverStar";
        star->setPosition(kStarInset + j * w, kStarInset);
        button.addChild(star);
    }
}

// Both limits are inclusive. With points and stars reached, NEXT goes on; with the points alone it
// leads to the stars tutorial. Short of the points, the button is left as the panel's own init set
// it, which is the inactive look as well.
void MapaQuest::applyNextRule() {
    const auto info = record();
    if (!info || !_panel) return;
    const bool points = info->missionInfo[_mission].currentScore >= Constants::getMissionPointsToEnd(_mission);
    const bool stars = info->getTotalStars(_mission) >= Constants::getStarsToComplete(_mission);
    if (points && stars)
        _panel->activeNextBtn();
    else if (points)
        _panel->unActiveNextBtn();
}

// The guard makes a second call harmless. The panel and the leaves are ended here before the base
// takes the map down.
void MapaQuest::destroy() {
    if (destroyed()) return;
    if (_panel) _panel->destroy();
    if (_leafs) _leafs->destroy();
    BaseMap::destroy();
}
