/*
 * Holds two slots for the carousel and hands them the games of whichever column it is given, so
 * one layer serves many columns in turn. init() creates the slots and must run before setColumn().
 */
#include "ads/admorvane/AdMorvaneSlotsLayer.h"

void AdMorvaneSlotsLayer::init() {
    Sprite::init();
    for (std::size_t row = 0; row < _slots.size(); ++row) {
        _slots[row] = platform::make<AdMorvaneSlot>();
        _slots[row]->setPosition(AdMorvaneSlot::SLOT_DISPLAY_OFFSET,
                                 AdMorvaneSlot::SLOT_DISPLAY_OFFSET + ROW_HEIGHT * static_cast<double>(row));
        addChild(_slots[row]);
    }
}

void AdMorvaneSlotsLayer::setColumn(int column, const std::vector<AdMorvaneData>& games,
                                    const AdMorvaneSlot::PlayNow& playNow) {
    _column = column;
    setX(AdMorvaneSlot::SLOT_WIDTH * column);
    for (std::size_t row = 0; row < _slots.size(); ++row) {
        // Column 3 takes games 6 and 7. Past the end of an odd list the slot stays empty, which is
        // why it is emptied before the test.
        const std::size_t game = static_cast<std::size_t>(column) * 2 + row;
        _slots[row]->destroy();
        _slots[row]->setPlayNowHandler(playNow);
        if (game < games.size()) _slots[row]->setContent(games[game]);
    }
}

void AdMorvaneSlotsLayer::destroy() {
    // The slots are null until init() has run.
    for (auto& slot : _slots)
        if (slot) slot->destroy();
}
