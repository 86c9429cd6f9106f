/*
 * Builds two facing halves from a level's layout, blanks one copy of each drawn object and runs
 * the round to a win, a skip or teardown. The build starts when the tutorial page leaves the stage
 * or, without one, when the game itself arrives there. Objects exist as pairs named with the
 * endings _fda and _fdb, which lead from a tapped copy to its partner. _hoItemArr links the parts:
 * the draw fills it, finds empty it, the hint reads its front, and a find that leaves it empty
 * ends the round. Scrolling keeps side_2 at the negative of side_1's x.
 */
#include "Games/BaseFDGames.h"

#include <algorithm>
#include <cmath>

#include "Games/FDItem.h"
#include "Games/FindDifferencesTutorial.h"
#include "Games/FrameLayer.h"
#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "display/ClickPayload.h"
#include "display/DynamicText.h"
#include "display/LayoutAttributes.h"
#include "display/TimerTextField.h"
#include "hoengine/HintBtn.h"
#include "hoengine/HintManager.h"
#include "hoengine/MemoScreenTimeBar.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"

namespace {
platform::Runtime& runtime() {
    return platform::Runtime::current();
}
platform::TweenManager& tweens() {
    return runtime().tweens();
}

// Star i stands at 23 + 35 * i, so the third one (i = 2) is at x = 93.
constexpr double kStarX = 23, kStarStep = 35, kStarY = 3;
constexpr double kTimeY = 570, kTimeTextX = 472;
constexpr double kHintX = 970, kHintY = 570, kHintTextX = 980, kHintTextY = 571;
constexpr uint32_t kCream = 0xFFFFCC;

// A rectangle that masks a half: drawn nowhere, it cuts what its half shows and takes.
std::shared_ptr<platform::Sprite> halfMask(double x) {
    auto mask = platform::make<platform::Sprite>();
    mask->graphics.beginFill(0x000000, 1);
    mask->graphics.drawRect(0, 0, BaseFDGames::kHalfWidth, BaseFDGames::kMaskHeight);
    mask->graphics.endFill();
    mask->setX(x);
    return mask;
}

// Without game info the count is 0, which leaves the hint button inactive and the counter at "x0".
uint32_t singleHints() {
    const auto& info = GameManager::instance().gameInfo();
    return info ? info->singleHint() : 0;
}
}  // namespace

// Both halves exist from construction on, so dragging, building and teardown use them without null
// checks. The number of differences starts at the constant and may be lowered once the objects are
// known.
BaseFDGames::BaseFDGames() : _numberOfDifferences(static_cast<unsigned>(Constants::NUMBER_FD_ITEMS)) {
    name = "BaseFDGames";
    side_1 = platform::make<platform::Sprite>();
    side_1->name = "side_1";
    side_2 = platform::make<platform::Sprite>();
    side_2->name = "side_2";
}

// In the first missions the game waits under its tutorial page; else it builds once it shows.
void BaseFDGames::init() {
    BaseMiniGame::init();
    EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, this, &BaseFDGames::onButtonClicked);
    const auto& info = GameManager::instance().gameInfo();
    // Missions 0 to 3 get the tutorial. Without game info the game goes straight to waiting for
    // the stage.
    if (info && info->currentMission() < kTutorialMissions) {
        _tutorial = platform::make<FindDifferencesTutorial>();
        _tutorial->listen(platform::DisplayObject::kRemovedFromStage, this, &BaseFDGames::onTutorialGone);
        // The page goes on the stage itself, not into this game, and its removal from there is the
        // signal to build. The return skips the other trigger, so just one of the two is armed.
        runtime().stage().addChild(_tutorial);
        return;
    }
    listen(platform::DisplayObject::kAddedToStage, this, &BaseFDGames::onAddedToStage);
}

void BaseFDGames::onAddedToStage(platform::Event&) {
    // The listener serves one arrival; being put on the stage again must not start the build
    // again.
    unlisten(platform::DisplayObject::kAddedToStage, this, &BaseFDGames::onAddedToStage);
    onInit();
}

void BaseFDGames::onTutorialGone(platform::Event&) {
    if (_tutorial)
        _tutorial->unlisten(platform::DisplayObject::kRemovedFromStage, this, &BaseFDGames::onTutorialGone);
    _tutorial.reset();
    onInit();
}

void BaseFDGames::onInit() {
    // A second trigger or one that comes after teardown does nothing. _built also tells skip()
    // whether there is a round to end.
    if (_built || destroyed()) return;
    _built = true;
    // The level's document has to be in place before the scene is made from it. Pointer and frame
    // listeners follow last, so they work on finished halves.
    prepareXml();
    createScene();
    auto& stage = runtime().stage();
    stage.listen(platform::MouseEvent::kMouseDown, this, &BaseFDGames::onPress);
    stage.listen(platform::MouseEvent::kMouseMove, this, &BaseFDGames::onMove);
    stage.listen(platform::MouseEvent::kMouseUp, this, &BaseFDGames::onRelease);
    runtime().clock().frames().listen(platform::Clock::kEnterFrame, this, &BaseFDGames::onFrame);
    // Remembers that the stage and clock listeners are attached, so that teardown removes them
    // only if they were.
    _stageListening = true;
}

// ----- building -----

void BaseFDGames::unknownType() {
    const std::string type = LayoutAttributes::text(ob, "type");
    if (type != "bkg" && type != "fd") return;
    // The picture is looked up by the name of c. Both builders use the pixels without a further
    // check, so an asset without a picture must stop here.
    if (!c || !library().pixels(c->name)) {
        platform::log("BaseFDGames: no picture \"", LayoutAttributes::text(ob, "name"),
                      "\"; the asset is left out");
        return;
    }
    if (type == "bkg")
        buildBackground();
    else
        buildObject();
    // Repeated after each asset built here, so the halves also end up above whatever was added
    // between two of them.
    putSidesOnTop();
}

void BaseFDGames::buildBackground() {
    auto pixels = library().pixels(c->name);
    const double x = LayoutAttributes::number(ob, "pX"), y = LayoutAttributes::number(ob, "pY");
    deco_1 = platform::make<platform::Bitmap>(pixels);
    deco_1->name = c->name;
    deco_1->smoothing = true;
    deco_1->setPosition(x, y);
    side_1->addChild(deco_1);
    // The mirror: the same picture flipped left to right, in the same place.
    auto mirrored = platform::make<platform::Bitmap>(pixels);
    mirrored->smoothing = true;
    mirrored->setScaleX(-1);
    // With a scale of -1 the picture extends leftwards from its origin, so the origin moves right
    // by one width. For x = 0 and a width of 1024 it sits at 1024 and the picture covers 0 to
    // 1024.
    mirrored->setPosition(x + pixels->width(), y);
    side_2->addChild(mirrored);
    // Made once, even if another background follows. The masks are children of the game and not of
    // the halves, so the two windows, at x = 0 and x = 512, stay put while the halves scroll
    // behind them.
    if (!_mask1) {
        _mask1 = halfMask(0);
        _mask2 = halfMask(kHalfWidth);
        addChildAt(_mask1, 0);
        addChildAt(_mask2, 1);
        side_1->setMask(_mask1);
        side_2->setMask(_mask2);
    }
}

void BaseFDGames::buildObject() {
    auto pixels = library().pixels(c->name);
    const std::string symbol = LayoutAttributes::text(ob, "name");
    const double x = LayoutAttributes::number(ob, "pX"), y = LayoutAttributes::number(ob, "pY");
    // The mirror axis follows the background's width, so the background should come before the
    // objects in the layout; without it 1024 is assumed.
    const double mirrorWidth = deco_1 ? deco_1->width() : 2 * kHalfWidth;
    auto one = platform::make<FDItem>(pixels);
    one->name = symbol + "_fda";
    one->setDisplayName(LayoutAttributes::text(ob, "item_name"));
    one->setPosition(x, y);
    side_1->addChild(one);
    auto two = platform::make<FDItem>(pixels, true);
    two->name = symbol + "_fdb";
    two->setDisplayName(one->displayName());
    // Reflects the object's left edge: in a mirror 1024 wide, an object at x = 100 that is 50 wide
    // goes to 1024 - 100 - 50 = 874.
    two->setPosition(mirrorWidth - x - pixels->width(), y);
    side_2->addChild(two);
    // Only the side-1 copy enters the list that the draw picks from, so a pair cannot be drawn
    // through both of its copies. The dictionary takes both, for the lookup by name.
    _itemArr.push_back(one);
    _graphDic[one->name] = one;
    _graphDic[two->name] = two;
}

void BaseFDGames::putSidesOnTop() {
    for (const auto& side : {side_1, side_2}) {
        // Removing and adding again moves the half to the end of the child list, which is the top.
        // side_2 is handled second and so lies above side_1.
        if (side->parent() == this) removeChild(side.get());
        side->setY(kSideY);
        addChild(side);
    }
}

void BaseFDGames::graphicsAdded() {
    BaseMiniGame::graphicsAdded();
    // The frame over both halves lets taps through to the objects.
    _frame = FrameLayer::wrap(*this, [this]() -> std::shared_ptr<platform::DisplayObject> {
        auto found = _graphDic.find("wood");
        return found == _graphDic.end() ? nullptr : found->second;
    }());
    // The draw comes before the stars, which addTime() lays out, because it may lower the number
    // of differences they show.
    generateRandomItem();
    addTime();
    addHints();
}

// Ten objects drawn at random, each missing from one half by a coin flip.
void BaseFDGames::generateRandomItem() {
    const std::size_t count = _itemArr.size();
    if (count < _numberOfDifferences) {
        platform::log("BaseFDGames: ", count, " objects are too few for ", _numberOfDifferences,
                      " differences");
        // The loop below needs that many distinct objects. With 7 objects and a target of 10 it
        // would never end, so the target drops to 7; with none it drops to 0 and the loop is not
        // entered.
        _numberOfDifferences = static_cast<unsigned>(count);
    }
    std::vector<bool> chosen(count, false);
    for (unsigned drawn = 0; drawn < _numberOfDifferences;) {
        const auto index = static_cast<std::size_t>(Constants::getRandom(0, double(count) - 1));
        // An object already drawn, or an index out of range, is drawn again without counting.
        if (index >= count || chosen[index]) continue;
        chosen[index] = true;
        ++drawn;
        auto one = std::dynamic_pointer_cast<FDItem>(_itemArr[index]);
        auto two = one ? twinOf(*one) : nullptr;
        if (!one || !two) continue;
        for (const auto& copy : {one, two}) {
            // Over the other objects of its half, so that no neighbour hides a difference.
            if (auto* half = copy->parent()) half->setChildIndex(copy.get(), half->numChildren() - 1);
            copy->setActive(true);
            copy->setTaken(false);
            copy->setPointer(true);
            copy->listen(CustomEvents::ITEM_CLICKED, this, &BaseFDGames::itemClicked);
            _chosen.push_back(copy);
        }
        const bool missingFromOne = Constants::getRandom(0, 1) == 1;
        const auto& shown = missingFromOne ? two : one;
        const auto& missing = missingFromOne ? one : two;
        // Only the texture turns transparent. The missing copy keeps its place, its listener and
        // its active state, so a tap where the object ought to be counts as a find too.
        if (missing->texture()) missing->texture()->setAlpha(0);
        _hoItemArr.push_back(shown);
    }
}

void BaseFDGames::addTime() {
    auto& art = library();
    _time = std::make_shared<MemoScreenTimeBar>(art.pixels("mapaProgressFrame"), kSeconds, 0, 0, 0, 0, 0,
                                                art.pixels("mapaProgressBackground"), 1, 1, 0, 0, false,
                                                art.pixels("mapaProgressProgress"));
    // Centres the bar on x = 512: a bar 400 wide starts at 312.
    _time->setPosition(512 - _time->width() / 2, kTimeY);
    addChild(_time);
    _time->init();
    _timeTxt = platform::make<TimerTextField>(kSeconds);
    _timeTxt->setPosition(kTimeTextX, kTimeY);
    addChild(_timeTxt);
    AddCountStars();
}

// Rebuilds the whole row from _numberOfDifferences, so each find only has to lower that number and
// call this again. Without the star picture the row stays empty.
void BaseFDGames::AddCountStars() {
    for (const auto& star : stars) star->removeFromParent();
    stars.clear();
    auto picture = library().pixels("silverStar");
    if (!picture) return;
    for (unsigned i = 0; i < _numberOfDifferences; ++i) {
        auto star = platform::make<platform::Bitmap>(picture);
        star->setPosition(kStarX + kStarStep * i, kStarY);
        addChild(star);
        stars.push_back(star);
    }
}

void BaseFDGames::addHints() {
    _hint1_btn =
        platform::make<HintBtn>(std::dynamic_pointer_cast<platform::MovieClip>(library().create("hint1_mc")));
    _hint1_btn->setPosition(kHintX, kHintY);
    addChild(_hint1_btn);
    if (singleHints() > 0) _hint1_btn->activeBtn();
    _singleHintText = platform::make<DynamicText>("x" + std::to_string(singleHints()), "_FrizQuadrataBold",
                                                  22, 1, kCream, "left", false, false, platform::FilterList{},
                                                  "x", CustomEvents::CHANGE_SINGLE_HINT_TEXT, false);
    _singleHintText->setPosition(kHintTextX, kHintTextY);
    addChild(_singleHintText);
}

// ----- dragging -----

void BaseFDGames::onPress(platform::MouseEvent& e) {
    isDown = true;
    startPoint = {e.stageX, e.stageY};
    // The drag adds its steps to these copies of the matrices, so they are taken afresh at each
    // press; old ones would make the halves jump back to where the last drag left them after a
    // hint scroll.
    matrix1 = side_1->matrix();
    matrix2 = side_2->matrix();
    _pendingMoveX.reset();
}

void BaseFDGames::onMove(platform::MouseEvent& e) {
    if (isDown) _pendingMoveX = e.stageX;
}

void BaseFDGames::onRelease(platform::MouseEvent&) {
    isDown = false;
    // A move that no frame has handled yet is dropped with the release.
    _pendingMoveX.reset();
}

void BaseFDGames::onFrame(platform::Event&) {
    if (!_pendingMoveX) return;
    const double x = *_pendingMoveX;
    // Each stored move is used up by one frame. A pointer held still stores none, so the halves
    // stop although the button is down.
    _pendingMoveX.reset();
    if (isDown) dragBy(x);
}

// Each step moves the halves by a share of the whole way from the press to the pointer.
void BaseFDGames::dragBy(double pointerX) {
    // The offset counts from the press, so steps grow with distance. Pressed at 600 and moved to
    // 500, it is 100 and the step 100 * 0.07 = 7: side_1 goes from 0 to -7, side_2 from 0 to 7. A
    // next move to 450 adds 10.5, giving -17.5 and 17.5.
    const double offset = startPoint.x - pointerX;
    if (side_1->x() >= -kHalfWidth && side_1->x() <= 0) {
        matrix1.tx -= offset * speed;
        matrix2.tx += offset * speed;
        side_1->setMatrix(matrix1);
        side_2->setMatrix(matrix2);
    }
    clampSides();
}

// Keeps side_1 within -512 to 0 and side_2 at the opposite value. At 0 both windows show the left
// part of the room, at -512 the right part; a step to -517 is set back to -512 and 512.
void BaseFDGames::clampSides() {
    if (side_1->x() > 0) {
        side_1->setX(0);
        side_2->setX(0);
    } else if (side_1->x() < -kHalfWidth) {
        side_1->setX(-kHalfWidth);
        side_2->setX(kHalfWidth);
    }
}

// ----- finding -----

void BaseFDGames::itemClicked(CustomEvents& e) {
    const auto* tapped = e.dataAs<std::shared_ptr<FDItem>>();
    if (!tapped || !*tapped || playEnded()) return;
    // Holds its own reference to the tapped copy while listeners and lists that mention it are
    // changed.
    const std::shared_ptr<FDItem> one = *tapped;
    const std::shared_ptr<FDItem> two = twinOf(*one);
    if (!one->taken() && two) {
        for (const auto& copy : {one, two}) {
            copy->unlisten(CustomEvents::ITEM_CLICKED, this, &BaseFDGames::itemClicked);
            copy->setPointer(false);
            if (copy->texture()) copy->texture()->setAlpha(1);
            copy->setTaken(true);
        }
        // The list holds the shown copy, but the tap may have hit the missing one, so both are
        // compared.
        std::erase_if(_hoItemArr, [&](const auto& shown) { return shown == one || shown == two; });
        if (_numberOfDifferences > 0) --_numberOfDifferences;
        AddCountStars();
        if (Constants::IS_SFX) {
            if (auto sound = Sounds::_sound()) sound->playSound("takeitem", kTakeVolume);
        }
        markFound(*one);
        markFound(*two);
    }
    // _won lets the finish be scheduled once only.
    if (!_hoItemArr.empty() || _won) return;
    _won = true;
    // The bonus is read from the bar at the moment of the last find, before the two-second delay;
    // without a bar it is 0.
    Constants::TIME_TO_POINTS = _time ? _time->currentStart() : 0;
    TimeManager::getInstance()->pauseTime();
    _finish = tweens().delayedCall(
        kFinishDelayMs, [this] { postSceneFinished(); }, self<platform::DisplayObject>());
}

// A mark over the copy, in its half, that plays once and goes.
void BaseFDGames::markFound(FDItem& copy) {
    auto mark = std::dynamic_pointer_cast<platform::MovieClip>(library().create("mark_diff"));
    auto* half = copy.parent();
    if (!mark || !half) return;
    const platform::Point at = copy.centre();
    // Centres the mark on the copy in the half's own coordinates. As a child of that half it
    // scrolls along and is cut by the same mask.
    mark->setPosition(at.x - mark->width() / 2, at.y - mark->height() / 2);
    mark->loop = false;
    // The clip itself stands still; the tween alone drives its frame, up to 20 within a second.
    // Its callback holds the mark weakly, so the tween's closure does not keep it alive.
    mark->gotoAndStop(1);
    half->addChild(mark);
    std::weak_ptr<platform::MovieClip> weak = mark;
    tweens().to(mark, kMarkMs, {{"frame", kMarkFrame}},
                platform::TweenOptions().owner(self<platform::DisplayObject>()).onComplete([weak] {
                    if (auto done = weak.lock()) done->removeFromParent();
                }));
}

// ----- buttons: skip and hint -----

void BaseFDGames::onButtonClicked(CustomEvents& e) {
    const std::string name = ClickPayload::nameOf(e);
    if (name == "on_skip_memory")
        skip();
    else if (name == "hint_click")
        onHitClick();
}

void BaseFDGames::skip() {
    if (!_built || playEnded()) return;
    TimeManager::getInstance()->pauseTime();
    // Set before the finish is posted, so a later tap cannot schedule another one.
    _won = true;
    postSceneFinished();
}

// The halves scroll to show the first difference left, which then glows.
void BaseFDGames::onHitClick() {
    if (_hoItemArr.empty() || playEnded()) return;
    auto target = std::dynamic_pointer_cast<FDItem>(_hoItemArr.front());
    if (!target) return;
    const bool inSide1 = target->parent() == side_1.get();
    const double x = target->x();
    // Picks side_1's goal from the target's x: 0 for the left part, -512 for the right, and -250
    // for 500 to 512, where the object would be cut at the window's edge.
    double to1 = x < 500 ? 0 : x <= kHalfWidth ? -250 : -kHalfWidth;
    // For side_2 the ends swap, since it moves the opposite way. A target at x = 300 there needs
    // to1 = -512 and so to2 = 512, which puts it at 812 on screen, inside the right window.
    if (!inSide1) to1 = x < 500 ? -kHalfWidth : x <= kHalfWidth ? -250 : 0;
    const double to2 = -to1;
    tweens().to(side_1, kHintScrollMs, {{"x", to1}},
                platform::TweenOptions().owner(self<platform::DisplayObject>()));
    tweens().to(side_2, kHintScrollMs, {{"x", to2}},
                platform::TweenOptions().owner(self<platform::DisplayObject>()));
    // Passes the position at which the target's half will come to rest, because the scroll has
    // only just been started.
    target->setHintPlace(self<platform::DisplayObjectContainer>(), inSide1 ? to1 : to2);
    HintManager::getInstance()->showBasicHint(_hoItemArr);
}

void BaseFDGames::onPlayEnded() {
    // A finish or a time-out: the halves take no more drags.
    isDown = false;
    _pendingMoveX.reset();
}

// ----- lookups and teardown -----

std::shared_ptr<FDItem> BaseFDGames::copy(const std::string& key) const {
    auto found = _graphDic.find(key);
    // The dictionary also holds objects that are not FDItem, such as the frame; for those the cast
    // gives null, as for an unknown key.
    return found == _graphDic.end() ? nullptr : std::dynamic_pointer_cast<FDItem>(found->second);
}

// Swaps the four-character ending: "lamp_fda" leads to "lamp_fdb" and back. The endings must match
// those given in buildObject(); a shorter name or another ending has no twin.
std::shared_ptr<FDItem> BaseFDGames::twinOf(const FDItem& one) const {
    const std::string& own = one.name;
    if (own.size() < 4) return nullptr;
    const std::string stem = own.substr(0, own.size() - 4);
    const std::string ending = own.substr(own.size() - 4);
    if (ending == "_fda") return copy(stem + "_fdb");
    if (ending == "_fdb") return copy(stem + "_fda");
    return nullptr;
}

void BaseFDGames::stopListening() {
    EventManager::instance().unlisten(CustomEvents::BUTTON_CLICKED, this, &BaseFDGames::onButtonClicked);
    unlisten(platform::DisplayObject::kAddedToStage, this, &BaseFDGames::onAddedToStage);
    if (_tutorial) {
        // Detached before the page is let go, so its later removal from the stage does not start a
        // build in a game being torn down.
        _tutorial->unlisten(platform::DisplayObject::kRemovedFromStage, this, &BaseFDGames::onTutorialGone);
        _tutorial.reset();
    }
    if (_stageListening) {
        auto& stage = runtime().stage();
        stage.unlisten(platform::MouseEvent::kMouseDown, this, &BaseFDGames::onPress);
        stage.unlisten(platform::MouseEvent::kMouseMove, this, &BaseFDGames::onMove);
        stage.unlisten(platform::MouseEvent::kMouseUp, this, &BaseFDGames::onRelease);
        runtime().clock().frames().unlisten(platform::Clock::kEnterFrame, this, &BaseFDGames::onFrame);
        _stageListening = false;
    }
    for (const auto& copy : _chosen)
        copy->unlisten(CustomEvents::ITEM_CLICKED, this, &BaseFDGames::itemClicked);
}

void BaseFDGames::destroy() {
    if (destroyed()) return;
    // Keeps the object alive to the end of this method, even if a step below drops the last
    // outside reference.
    auto keep = weak_from_this().lock();
    stopListening();
    // The pending finish is cancelled, so a win followed by teardown within the two seconds posts
    // nothing.
    if (_finish) _finish->kill();
    _finish.reset();
    tweens().killTweensOf(side_1.get());
    tweens().killTweensOf(side_2.get());
    if (_time) _time->destroy();
    if (_timeTxt) _timeTxt->destroy();  // which stops the level clock
    if (_hint1_btn) _hint1_btn->destroy();
    if (_singleHintText) _singleHintText->destroy();
    // The items are reached through the dictionary, so they are destroyed before the halves are
    // emptied and before the base class tears down its part.
    for (const auto& object : _graphDic) {
        if (auto* item = dynamic_cast<FDItem*>(object.second.get())) item->destroy();
    }
    _chosen.clear();
    side_1->setMask(nullptr);
    side_2->setMask(nullptr);
    side_1->removeChildren();
    side_2->removeChildren();
    _frame.reset();
    BaseMiniGame::destroy();
}
