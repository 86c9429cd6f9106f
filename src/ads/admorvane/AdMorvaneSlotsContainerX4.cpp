/*
 * Shows a long list of games through a small set of reused column layers. Drags and arrow moves
 * both end in changeSlot(), which clamps the strip's x, updates the arrows and lets refill()
 * rotate the layers. A play button's click travels from its slot to playNow(), which runs the
 * game's own handler or opens its store page. Drags and arrow moves do not start while _moving is
 * set, and destroy() stops both before it empties the layers.
 */
#include "ads/admorvane/AdMorvaneSlotsContainerX4.h"

#include <algorithm>
#include <cmath>

#include "ads/admorvane/AdMorvane.h"
#include "ads/admorvane/AdMorvaneUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"

namespace {
constexpr double kColumn = AdMorvaneSlot::SLOT_WIDTH;
}

AdMorvaneSlotsContainerX4::AdMorvaneSlotsContainerX4(std::vector<AdMorvaneData> data,
                                                     std::vector<Handler> handlers,
                                                     platform::UrlOpener opener)
    : _data(std::move(data)), _handlers(std::move(handlers)), _opener(std::move(opener)) {}

AdMorvaneSlotsContainerX4::~AdMorvaneSlotsContainerX4() {
    destroy();
}

// Rounds up, so an odd last game gets a column of its own: 5 games make 3 columns.
int AdMorvaneSlotsContainerX4::columnCount() const {
    return static_cast<int>((_data.size() + 1) / 2);
}

// The farthest the strip may go left, with the last two columns filling the window (2 * 435 =
// 870). Six columns give 4 * 435 = 1740; one or two columns give 0, so nothing moves.
double AdMorvaneSlotsContainerX4::maxOffset() const {
    return std::max(0, columnCount() - 2) * kColumn;
}

void AdMorvaneSlotsContainerX4::init() {
    Sprite::init();
    _viewport = platform::make<platform::Sprite>();
    _viewport->setClipRect(platform::Rectangle{0, 0, VIEW_WIDTH, VIEW_HEIGHT});
    _viewport->graphics.beginFill(0x000000, 0.01);  // presses anywhere in the window start a drag
    _viewport->graphics.drawRect(0, 0, VIEW_WIDTH, VIEW_HEIGHT);
    _viewport->graphics.endFill();
    addChild(_viewport);
    _strip = platform::make<platform::Sprite>();
    _viewport->addChild(_strip);
    std::weak_ptr<AdMorvaneSlotsContainerX4> me = self<AdMorvaneSlotsContainerX4>();
    // Each slot keeps this function, so it holds the carousel weakly; a strong pointer would make
    // a cycle through the layers.
    const AdMorvaneSlot::PlayNow play = [me](const AdMorvaneData& game) {
        if (auto carousel = me.lock()) carousel->playNow(game);
    };
    const int layers = std::min<int>(columnCount(), static_cast<int>(MAX_LAYERS));
    for (int column = 0; column < layers; ++column) {
        auto layer = platform::make<AdMorvaneSlotsLayer>();
        _strip->addChild(layer);
        layer->setColumn(column, _data, play);
        _layers.push_back(layer);
    }
    _viewport->listen(platform::MouseEvent::kMouseDown, this, &AdMorvaneSlotsContainerX4::onPress);
    buildArrows();
    changeSlot(0);
}

void AdMorvaneSlotsContainerX4::buildArrows() {
    auto catalogue = AdMorvane::instance();
    if (!catalogue) return;
    auto& pictures = catalogue->graphicsMgr();
    std::vector<std::string> missing;
    for (const auto& path : {LEFT_ARROW, RIGHT_ARROW})
        if (!pictures.hasAsset(path)) missing.push_back(path);
    std::weak_ptr<AdMorvaneSlotsContainerX4> me = self<AdMorvaneSlotsContainerX4>();
    auto place = [me] {
        auto carousel = me.lock();
        auto catalogue = AdMorvane::instance();
        // The pictures may arrive after destroy(), and arrows that already exist must not be built
        // twice.
        if (!carousel || carousel->_destroyed || !catalogue || carousel->_left) return;
        auto& pictures = catalogue->graphicsMgr();
        auto leftPicture = pictures.getAsset(LEFT_ARROW), rightPicture = pictures.getAsset(RIGHT_ARROW);
        if (!leftPicture || !rightPicture) return;
        carousel->_left = platform::make<AdMorvaneNativeButton>(
            leftPicture,
            [me] {
                if (auto c = me.lock()) c->pressArrow(-1);
            },
            true, false);
        // Arrows do not follow the connection, so paging also works offline.
        carousel->_right = platform::make<AdMorvaneNativeButton>(
            rightPicture,
            [me] {
                if (auto c = me.lock()) c->pressArrow(1);
            },
            true, false);
        // The arrows stand outside the window, so they are children of the carousel and not of the
        // viewport, whose clip would hide them.
        carousel->_left->setPosition(-CONTAINER_DISPLAY_OFFSET - leftPicture->width(),
                                     (VIEW_HEIGHT - leftPicture->height()) / 2);
        carousel->_right->setPosition(VIEW_WIDTH + CONTAINER_DISPLAY_OFFSET,
                                      (VIEW_HEIGHT - rightPicture->height()) / 2);
        carousel->addChild(carousel->_left);
        carousel->addChild(carousel->_right);
        // The strip may have been dragged while the pictures loaded; this gives the new arrows the
        // visibility that fits its present place.
        carousel->changeSlot(carousel->_currentValue);
    };
    if (missing.empty())
        place();
    else
        pictures.loadAssets(missing, catalogue->pictureSource(), place, me);
}

// x runs from -maxOffset() (last columns) to 0 (first columns). Each move of the strip must come
// through here, or the arrows and layers no longer match its position.
void AdMorvaneSlotsContainerX4::changeSlot(double x) {
    _currentValue = std::clamp(x, -maxOffset(), 0.0);
    if (_strip) _strip->setX(_currentValue);
    _leftEnabled = _currentValue < 0;
    _rightEnabled = _currentValue > -maxOffset();
    if (_left) _left->setVisible(_leftEnabled);
    if (_right) _right->setVisible(_rightEnabled);
    refill();
}

// Keeps the rule that _layers[i] shows column _currentIndex + i. Only the order in the vector and
// each layer's own x change; the strip's child list stays as it is.
void AdMorvaneSlotsContainerX4::refill() {
    if (_layers.empty()) return;
    const int highest = std::max(0, columnCount() - static_cast<int>(MAX_LAYERS));
    // The cap keeps the layers from running past the last column. With 6 columns, x = -1740 gives
    // floor(4.0) = 4, capped to 2, so the layers hold columns 2 to 5 and the visible 4 and 5 are
    // among them.
    const int wanted = std::min(static_cast<int>(std::floor(-_currentValue / kColumn)), highest);
    std::weak_ptr<AdMorvaneSlotsContainerX4> me = self<AdMorvaneSlotsContainerX4>();
    const AdMorvaneSlot::PlayNow play = [me](const AdMorvaneData& game) {
        if (auto carousel = me.lock()) carousel->playNow(game);
    };
    const int last = static_cast<int>(_layers.size()) - 1;
    while (_currentIndex < wanted) {  // one step per column boundary crossed
        ++_currentIndex;
        auto layer = _layers.front();
        _layers.erase(_layers.begin());
        _layers.push_back(layer);
        // The layer that fell off the left end takes the column after the right end: when the
        // index goes from 0 to 1 with four layers, that is column 1 + 3 = 4.
        layer->setColumn(_currentIndex + last, _data, play);
    }
    while (_currentIndex > wanted) {
        --_currentIndex;
        auto layer = _layers.back();
        _layers.pop_back();
        _layers.insert(_layers.begin(), layer);
        layer->setColumn(_currentIndex, _data, play);
    }
}

void AdMorvaneSlotsContainerX4::pressArrow(int direction) {
    if (_moving || _destroyed || direction == 0) return;
    const double shown = -_currentValue / kColumn;
    // Goes to the next whole column, also from a place between two: at 1.4, right gives 2 and left
    // gives 1. The 1e-9 makes a value such as 0.9999999999 count as column 1, so a press moves a
    // full column and not just the rounding error.
    const double column = direction > 0 ? std::floor(shown + 1e-9) + 1 : std::ceil(shown - 1e-9) - 1;
    const double target = std::clamp(-column * kColumn, -maxOffset(), 0.0);
    // At either end the clamp gives the present place. Returning before _moving is set matters,
    // since only the end of a tween or destroy() clears it.
    if (target == _currentValue) return;
    _moving = true;
    std::weak_ptr<AdMorvaneSlotsContainerX4> me = self<AdMorvaneSlotsContainerX4>();
    _move = platform::Runtime::current().tweens().tweenValue(
        [me](double x) {
            if (auto carousel = me.lock()) carousel->changeSlot(x);
        },
        ANIMATION_TIME_MS, _currentValue, target, platform::TweenOptions().onComplete([me] {
            if (auto carousel = me.lock()) carousel->_moving = false;
        }),
        self<AdMorvaneSlotsContainerX4>());
}

void AdMorvaneSlotsContainerX4::playNow(const AdMorvaneData& game) {
    auto catalogue = AdMorvane::instance();
    if (!catalogue || !catalogue->internetConnectionAvailable()) return;
    if (AdMorvaneUtils::checkIfGameUrlIsExternalFunction(game.gameUrl)) {
        // Handlers are matched by the game's index, so the address and title are looked up in
        // _data. Of two games with the same pair the first one answers; a missing or empty handler
        // does nothing.
        for (std::size_t i = 0; i < _data.size(); ++i) {
            if (_data[i].gameUrl == game.gameUrl && _data[i].gameTitle == game.gameTitle) {
                if (i < _handlers.size() && _handlers[i]) _handlers[i]();
                return;
            }
        }
        return;
    }
    // Reached by texts that contain a web address somewhere; an http or ftp one, for example,
    // stops here.
    if (!AdMorvaneUtils::isOpenableStoreUrl(game.gameUrl)) {
        platform::log("AdMorvane: a store address that is no plain https page is not opened");
        return;
    }
    _opener.open(game.gameUrl);
}

void AdMorvaneSlotsContainerX4::onPress(platform::MouseEvent& e) {
    if (!dragAllowed() || _moving || _destroyed || _dragFrom) return;
    // Pressing at 700 with the strip at -435 stores 1135; moving to 600 then gives 600 - 1135 =
    // -535, so the strip follows the pointer without a jump.
    _dragFrom = e.stageX - _currentValue;
    auto& stage = platform::Runtime::current().stage();
    // Listening on the stage keeps the drag going, and lets it end, when the pointer leaves the
    // window.
    stage.listen(platform::MouseEvent::kMouseMove, this, &AdMorvaneSlotsContainerX4::onDragMove);
    stage.listen(platform::MouseEvent::kMouseUp, this, &AdMorvaneSlotsContainerX4::onDragUp);
}

void AdMorvaneSlotsContainerX4::onDragMove(platform::MouseEvent& e) {
    if (_dragFrom && !_moving) changeSlot(e.stageX - *_dragFrom);
}

void AdMorvaneSlotsContainerX4::onDragUp(platform::MouseEvent&) {
    endDrag();
}

void AdMorvaneSlotsContainerX4::endDrag() {
    _dragFrom.reset();
    if (!platform::Runtime::hasCurrent()) return;
    auto& stage = platform::Runtime::current().stage();
    stage.unlisten(platform::MouseEvent::kMouseMove, this, &AdMorvaneSlotsContainerX4::onDragMove);
    stage.unlisten(platform::MouseEvent::kMouseUp, this, &AdMorvaneSlotsContainerX4::onDragUp);
}

void AdMorvaneSlotsContainerX4::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    endDrag();
    // A move left running would call changeSlot() and could refill the layers emptied below.
    if (_move) _move->kill();
    _move.reset();
    _moving = false;
    for (auto& layer : _layers) layer->destroy();
    if (_left) _left->destroy();
    if (_right) _right->destroy();
}
