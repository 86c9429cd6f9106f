#pragma once
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

// One card of the pair memory game: the face backdrop, the face picture and the cover, centred
// on the card's origin. A new card lies face down. A tap posts ITEM_TAKEN on the card, with the
// card, while it may be picked and until it is taken. Its name is all that pairs it with its twin.
class ClassicMemoryCard : public platform::Sprite {
public:
    static constexpr int64_t kFlipHalfMs = 300;
    static constexpr int64_t kTakenFadeMs = 500;

    explicit ClassicMemoryCard(std::string face);
    void init() override;

    // Taken: it takes no more taps and fades away, then hides with its opacity back.
    void setIsTaken(bool taken);
    bool isTaken() const { return _taken; }
    // The first card of a drawn pair.
    bool active = false;
    // Whether a tap picks it now (never once taken).
    void setPickable(bool pickable);
    bool pickable() const { return mouseEnabled; }
    // Turns the card over, whichever side is up.
    void startHideTween();
    bool faceUp() const;
    void destroy();

    const std::string& face() const { return _face; }

private:
    void onClick(platform::MouseEvent& e);

    std::string _face;
    std::shared_ptr<platform::Bitmap> _backdrop, _picture, _cover;
    bool _taken = false;
    bool _destroyed = false;
};
