#pragma once
#include <memory>

#include "hoengine/PlaceItemTimeBar.h"
#include "platform/display/Sprite.h"

// One of the item panel's three places: it shows one wanted object's entry, centred on its card
// (the middle of the card the panel draws behind the slot) and slid in from below, with a score bar
// on its right edge that gives what a find is worth now.
class SlotItem : public platform::Sprite {
public:
    // The card's middle: lower, an 80 px card picture would run off the bottom of the stage.
    static constexpr double kCentreX = 94;
    static constexpr double kCentreY = 41;
    static constexpr int64_t kSlideMs = 400;
    static constexpr double kLeaveRise = 50;
    static constexpr double kLetterRise = 80;
    static constexpr int64_t kLetterDelayMs = 600;
    static constexpr int64_t kLetterFloatMs = 1000;

    // Shows the entry (none for a mode that names nothing) with a fresh score bar at 9.
    void addItem(std::shared_ptr<platform::DisplayObject> item, bool isProgressBar = true);
    // The entry rises and fades away and its score bar goes; the slot keeps a note of the entry.
    void removeItem();
    // Turns one letter of the slot's word into a blank and lets the letter float away. Never the
    // first letter nor the last two, so words shorter than four letters keep theirs, as does an
    // emptied slot.
    void disappearingLetter();
    // The score bar's value: 9, 7, 5 or 3; 0 while the slot is empty.
    int getItemScore() const;
    // Stops the score bar and every tween of the slot.
    void destroy();

    const std::shared_ptr<platform::DisplayObject>& item() const { return _item; }
    const std::shared_ptr<PlaceItemTimeBar>& timeProgressBar() const { return _timeProgressBar; }
    bool showing() const { return _showing; }

private:
    void floatLetter(const std::string& letter, double x, double y);
    void destroyBar();

    std::shared_ptr<platform::DisplayObject> _item;
    std::shared_ptr<PlaceItemTimeBar> _timeProgressBar;
    bool _showing = false;
};
