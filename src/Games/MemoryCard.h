#pragma once
#include <memory>
#include <string>

#include "display/IIndexed.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"

// One card of the card memory game: the face backdrop, the face picture, the glow of a pick and
// the back, all centred on the card's origin. A new card lies face down and takes no taps. While
// it takes them, a tap lights its glow and posts ITEM_TAKEN on the card, with the card.
class MemoryCard : public platform::Sprite, public IIndexed {
public:
    static inline const std::string kFaceUp = "reverse";
    static inline const std::string kFaceDown = "averse";
    static constexpr int kNoTarget = 999;
    static constexpr int64_t kGlowMs = 400;

    // `face` names the library picture of the face (nothing is shown for a missing one).
    explicit MemoryCard(std::string face);
    void init() override;

    // The card's place among the targets, or kNoTarget.
    int _index = kNoTarget;
    // Drawn as a target.
    bool active = false;
    void setIndex(int index) override { _index = index; }

    void addListener();
    void removeListener();
    bool takesTaps() const { return _listening; }
    // Turns the card over; a destroyed card has nothing to turn.
    void changeGraphic();
    // kFaceUp, kFaceDown, or empty once the card is destroyed.
    std::string getActualStat() const;
    void hideFilter();
    // Stops its tweens and taps, leaves the table and drops its pictures.
    void destroy();
    bool destroyed() const { return _destroyed; }

    const std::string& face() const { return _face; }
    const std::shared_ptr<platform::Bitmap>& glowFrame() const { return _glowFrame; }

private:
    void onClick(platform::MouseEvent& e);

    std::string _face;
    std::shared_ptr<platform::Bitmap> _bgk, _texture, _glowFrame, _averseGraph;
    bool _listening = false;
    bool _destroyed = false;
};
