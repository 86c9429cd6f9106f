/*
 * Lays out the preview in init(): the layout's graphics, the empty tiles, the countdown bar and
 * the title. addItem() then fills the tiles, so it must follow init(). The OK button and the bar's
 * end event both arrive over the bus and both lead to destroy().
 */
#include "hoengine/MemoScreen.h"

#include <cmath>

#include "core/Constants.h"
#include "core/EventManager.h"
#include "display/ClickPayload.h"
#include "display/Text.h"
#include "platform/display/Bitmap.h"

namespace {

const char* const kLayout = R"(<data>
  <asset type="bd" name="score_deco" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="button_bg" btnName="close_btn" adjustPos="0" windowToDestroy="0" pX="397" pY="437" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="OK" font="_FrizQuadrataBold" size="28" color="0xFFFFFF" align="center" width="1" pX="0" pY="0"/>
  </asset>
</data>)";

constexpr double kFirstRowX[] = {197, 417, 637};
constexpr double kLaterRowX[] = {206, 426, 646};
constexpr double kFirstRowY = 122;
constexpr double kOnlyRowY = 361;  // three objects: one row, lower down
constexpr double kRowStep = 140;

}  // namespace

// Place 4 of 6 is row 1, column 1: x 426, y 122 + 140 = 262. Place 2 of 3 stands at x 637, y 361.
platform::Point MemoScreen::tilePosition(unsigned index, unsigned count) {
    const unsigned row = index / 3, column = index % 3;
    const double top = count == 3 ? kOnlyRowY : kFirstRowY;
    return {row == 0 ? kFirstRowX[column] : kLaterRowX[column], top + row * kRowStep};
}

void MemoScreen::init() {
    BaseScene::init();
    _xmlA = kLayout;
    createScene();
    const double wanted = Constants::NUMBER_HO_ITEMS;
    // The setting is a double: zero, negative, NaN or infinite values give no tiles, as converting
    // such a value to unsigned could be undefined. A fraction is cut off.
    const unsigned count = wanted > 0 && std::isfinite(wanted) ? static_cast<unsigned>(wanted) : 0;
    for (unsigned i = 0; i < count; ++i) {
        auto tile = platform::make<platform::Sprite>();
        // Without the background the tile is still made, so places keep their indexes.
        if (auto bg = library().pixels("itemBg")) tile->addChild(platform::make<platform::Bitmap>(std::move(bg)));
        const platform::Point at = tilePosition(i, count);
        tile->setPosition(at.x, at.y);
        addChild(tile);
        _placesArr.push_back(tile);
    }
    _timeBar = std::make_shared<MemoScreenTimeBar>(library().pixels("mapaProgressFrame"), kSeconds, 0, 0, 0, 0, 0,
                                                   library().pixels("mapaProgressBackground"), 1, 1, 0, 0, false,
                                                   library().pixels("mapaProgressProgress"));
    // Centred on x 512: a bar 300 wide starts at 362.
    _timeBar->setPosition(512 - _timeBar->width() / 2, 559);
    addChild(_timeBar);
    _timeBar->init();
    auto title = platform::make<Text>("Remember visible items", "_Call421", 39, 1, 0xFFFFCC);
    title->setPosition(512 - title->width() / 2, 3);
    addChild(title);
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &MemoScreen::onButtonClicked);
    bus.listen(CustomEvents::MEMO_SCREEN_TIME_END, this, &MemoScreen::onTimeEnd);
}

void MemoScreen::addItem(std::shared_ptr<platform::DisplayObject> item, unsigned index) {
    // An empty item or a place beyond the tiles is dropped silently.
    if (!item || index >= _placesArr.size()) return;
    const auto& tile = _placesArr[index];
    // Measured before the item is added, or the item would count in the tile's size. A 100 px
    // picture on a 150 px tile starts at 25.
    const platform::Rectangle own = tile->getBounds(tile.get());
    item->setPosition((own.width - item->width()) / 2, (own.height - item->height()) / 2);
    tile->addChild(std::move(item));
}

void MemoScreen::onButtonClicked(CustomEvents& e) {
    if (ClickPayload::nameOf(e) == "close_btn") destroy();
}

void MemoScreen::onTimeEnd(CustomEvents&) {
    destroy();
}

void MemoScreen::destroy() {
    if (destroyed()) return;
    // Keeps the screen alive until the method returns, since it may be running from one of the bus
    // events it drops here.
    auto keep = weak_from_this().lock();
    auto& bus = EventManager::instance();
    bus.unlisten(CustomEvents::BUTTON_CLICKED, this, &MemoScreen::onButtonClicked);
    bus.unlisten(CustomEvents::MEMO_SCREEN_TIME_END, this, &MemoScreen::onTimeEnd);
    // Closed early, its bar would otherwise count on and post its end to nobody.
    if (_timeBar) _timeBar->destroy();
    BaseScene::destroy();
    _placesArr.clear();
}
