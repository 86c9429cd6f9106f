/*
 * Takes an entry through the slot: addItem() slides it up into place and starts a score bar,
 * removeItem() drops the bar at once and lets the entry fade out. _showing tells whether the entry
 * still counts, because _item goes on pointing to it after it has left. Entries go to
 * PanelEntries::release() when the fade out ends or in destroy().
 */
#include "hoengine/SlotItem.h"

#include <string>

#include "core/Constants.h"
#include "display/Text.h"
#include "hoengine/DisappearingImage.h"
#include "hoengine/PanelEntries.h"
#include "hoengine/PromptLetter.h"
#include "platform/core/Runtime.h"
#include "platform/core/Unicode.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr int kStartScore = 9;
constexpr int kEndScore = 3;
constexpr uint32_t kFillColour = 0x009933;
constexpr unsigned kLetterSize = 48;

platform::TweenManager& tweens() { return platform::Runtime::current().tweens(); }

}  // namespace

void SlotItem::addItem(std::shared_ptr<platform::DisplayObject> item, bool isProgressBar) {
    _item = std::move(item);
    _showing = _item != nullptr;
    if (_item) {
        const double w = _item->width(), h = _item->height();
        // An entry 100 wide and 60 high rests at x 44, y 11 (41 - 30) and starts one height lower,
        // at y 71.
        const double restY = kCentreY - h / 2;
        _item->setPosition(kCentreX - w / 2, restY + h);
        _item->setAlpha(1);
        addChild(_item);
        if (auto* vanishing = dynamic_cast<DisappearingImage*>(_item.get())) vanishing->setIsVisible(true);
        // A PromptLetter ignores the clock ticks until this flag is set.
        if (auto* erasing = dynamic_cast<PromptLetter*>(_item.get())) erasing->setIsVisible(true);
        tweens().to(_item, kSlideMs, {{"y", restY}});
    }
    if (!isProgressBar) return;
    // The slot may be filled again without removeItem(), so a bar from before has to go first.
    destroyBar();
    auto& art = platform::Runtime::current().library();
    _timeProgressBar = std::make_shared<PlaceItemTimeBar>(
        art.pixels("slot_time_bar_frame"), kStartScore, kFillColour, 0, 80, 70, 7, art.pixels("slot_time_bar_background"),
        2, 1, kEndScore, -90, false, nullptr);
    _timeProgressBar->setPosition(180, 8);
    addChild(_timeProgressBar);
    _timeProgressBar->init();
}

void SlotItem::removeItem() {
    destroyBar();
    if (!_showing) return;
    _showing = false;
    // The callback works on the entry that left, since a later addItem() may have changed _item by
    // then.
    auto leaving = _item;
    std::weak_ptr<platform::DisplayObject> gone = leaving;
    // The slide in may still be moving the same y, hence overwrite().
    tweens().to(leaving, kSlideMs, {{"y", leaving->y() - kLeaveRise}, {"alpha", 0.0}},
                platform::TweenOptions().overwrite().onComplete([gone] {
                    if (auto entry = gone.lock()) {
                        entry->removeFromParent();
                        PanelEntries::release(entry);
                    }
                }));
}

int SlotItem::getItemScore() const {
    return _timeProgressBar ? _timeProgressBar->currentStart() : 0;
}

void SlotItem::disappearingLetter() {
    auto* word = dynamic_cast<Text*>(_item.get());
    if (!_showing || !word) return;
    std::u32string letters = platform::unicode::decodeUtf8(word->text());
    if (letters.size() < 4) return;  // no letter but the first and the last two
    // Four letters leave index 1 alone: LAMP becomes "L MP" and the A floats off.
    const auto at = static_cast<std::size_t>(Constants::getRandom(1, static_cast<double>(letters.size()) - 3));
    // The draw may hit a space or a letter lost earlier; the call then changes nothing and does
    // not draw again.
    if (at >= letters.size() || letters[at] == U' ') return;
    const char32_t lost = letters[at];
    // Measured before setText(), while the word is still laid out with the letter in it.
    const auto before = word->getCharBoundaries(static_cast<int>(at) - 1);
    letters[at] = U' ';
    word->setText(platform::unicode::encodeUtf8(letters));
    floatLetter(platform::unicode::encodeUtf8(std::u32string(1, lost)), (before ? before->x : 0) - word->x(),
                word->y());
}

void SlotItem::floatLetter(const std::string& letter, double x, double y) {
    auto holder = platform::make<platform::Sprite>();
    holder->setY(y);
    auto copy = platform::make<Text>(letter, PanelEntries::kWordFont, kLetterSize, 1, PanelEntries::kWordColour,
                                     "center", false, false, platform::FilterList{}, false);
    copy->setX(x);
    holder->addChild(copy);
    addChild(holder);
    std::weak_ptr<platform::DisplayObject> gone = holder;
    tweens().to(holder, kLetterFloatMs, {{"y", y - kLetterRise}, {"alpha", 0.4}},
                platform::TweenOptions().delay(kLetterDelayMs).onComplete([gone] {
                    if (auto h = gone.lock()) h->removeFromParent();
                }));
}

void SlotItem::destroyBar() {
    if (_timeProgressBar) _timeProgressBar->destroy();
    _timeProgressBar.reset();
}

void SlotItem::destroy() {
    destroyBar();
    for (const auto& child : children()) {
        tweens().killTweensOf(child.get());
        PanelEntries::release(child);
    }
    // After removeItem() the entry may no longer be among the children, so the loop alone could
    // miss it.
    if (_item) {
        tweens().killTweensOf(_item.get());
        PanelEntries::release(_item);
    }
}
