/*
 * Fills one carousel cell from a game's data. setContent() empties the cell, then builds at once
 * if both pictures are cached, or asks for the missing ones and builds when they arrive. The
 * generation number, raised by each destroy(), ties a batch to the content that asked for it. If a
 * picture fails to load, the callback never comes and the slot keeps its data but stays unbuilt.
 */
#include "ads/admorvane/AdMorvaneSlot.h"

#include "display/Text.h"
#include "platform/display/Bitmap.h"

namespace {
std::string gamePath(const AdMorvaneData& data) {
    return data.platform + "/" + data.gameGraphicName;
}
std::string buttonPath(const AdMorvaneData& data) {
    return "Resources/" + data.playButtonGraphicName;
}

// Long titles shrink to the room beside the picture, so they never run under the next column.
void fitWidth(platform::DisplayObject& text) {
    // The room is 435 - 164 - 20 - 2 * 10 = 231, so a text 308 wide is scaled by 0.75. Shorter
    // texts keep their size.
    const double room = AdMorvaneSlot::SLOT_WIDTH - AdMorvaneSlot::GAME_GRAPHIC_SIZE - 20 -
                        2 * AdMorvaneSlot::SLOT_DISPLAY_OFFSET;
    if (text.width() > room) text.setScale(room / text.width());
}

// Changes ASCII letters only; the bytes of other UTF-8 characters pass through untouched.
std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
}  // namespace

void AdMorvaneSlot::setContent(const AdMorvaneData& data) {
    destroy();
    _data = data;
    auto catalogue = AdMorvane::instance();
    if (!catalogue) return;
    auto& pictures = catalogue->graphicsMgr();
    std::vector<std::string> missing;
    for (const auto& path : {gamePath(data), buttonPath(data)})
        if (!pictures.hasAsset(path)) missing.push_back(path);
    if (missing.empty()) {
        build();
        return;
    }
    // Taken after destroy() has raised it: a batch asked for at generation 3 is ignored once
    // another destroy() makes it 4.
    const unsigned generation = _generation;
    std::weak_ptr<AdMorvaneSlot> me = self<AdMorvaneSlot>();
    pictures.loadAssets(
        missing, catalogue->pictureSource(),
        [me, generation] {
            auto slot = me.lock();
            if (slot && slot->_generation == generation && slot->_data) slot->build();
        },
        me);
}

void AdMorvaneSlot::destroy() {
    ++_generation;
    _data.reset();
    _built = false;
    if (_play) _play->destroy();
    _play.reset();
    _title.reset();
    removeChildren();
}

void AdMorvaneSlot::build() {
    auto catalogue = AdMorvane::instance();
    if (!catalogue || !_data) return;
    // A copy, which the play handler captures in turn, so the game it passes on stays valid even
    // if the slot is emptied during the call.
    const AdMorvaneData data = *_data;
    auto& pictures = catalogue->graphicsMgr();
    auto game = pictures.getAsset(gamePath(data));
    auto button = pictures.getAsset(buttonPath(data));
    if (!game || !button || game->width() <= 0 || game->height() <= 0) return;
    auto picture = std::make_shared<platform::Bitmap>(game);
    // One scale for both axes keeps the proportions: a picture 328 wide is halved, whatever its
    // height.
    picture->setScale(GAME_GRAPHIC_SIZE / game->width());
    addChild(picture);

    std::weak_ptr<AdMorvaneSlot> me = self<AdMorvaneSlot>();
    _play = platform::make<AdMorvaneNativeButton>(
        button,
        [me, data] {
            auto slot = me.lock();
            // _playNow is read at the click, so a handler set after the build is the one that
            // runs.
            if (slot && slot->_playNow) slot->_playNow(data);
        },
        catalogue->internetConnectionAvailable());
    _play->setSize(PLAY_BUTTON_WIDTH, PLAY_BUTTON_HEIGHT);
    _play->setPosition(GAME_GRAPHIC_SIZE + 20, 130);
    addChild(_play);

    _title = platform::make<Text>(data.gameTitle, Text::kTimesBd, 35, 1, 0xFFFFCC, "left", true, false,
                                  platform::FilterList{}, false);
    _title->setPosition(GAME_GRAPHIC_SIZE + 20, -10);
    addChild(_title);
    // Measured only now that the text exists at its full size.
    fitWidth(*_title);
    auto genre = platform::make<Text>(upperCase(data.gameType), Text::kTimesBd, 20, 231, 0xE8D8A8, "left",
                                      true, false, platform::FilterList{}, false);
    genre->setPosition(GAME_GRAPHIC_SIZE + 20, 92.5);
    addChild(genre);
    fitWidth(*genre);
    _built = true;
}
