#pragma once
#include <memory>
#include <string>

#include "Games/MatchThree/GridObject.h"
#include "Games/MatchThree/IGridObject.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "platform/input/MouseEvent.h"

class BaseSpecial;

// A gem of the board: a picture of one colour that hears a swipe while it is armed. A press
// starts the swipe; the first move more than kSwipeDistance from the press point gives the swipe's
// direction (a tie goes up or down) and posts GEM_MOVED on the gem; a release before that arms the
// gem again. A gem carrying a special shows its overlay on top.
class BaseGem : public GridObject, public IGridObject {
public:
    static constexpr double kSwipeDistance = 5;
    static constexpr double kSpecialAlpha = 0.8;
    static constexpr double kCrossAlpha = 0.7;

    // In that colour, or a random one of the level file when none is given.
    explicit BaseGem(std::weak_ptr<Place> place, std::string colour = {});
    ~BaseGem() override;
    void init() override;

    const std::string& type() const override { return GridObject::type(); }
    // A new random colour and its picture.
    void generateRandomGem();
    void removeListener() override;
    void addListener();
    bool armed() const { return _armed; }
    // Disarms the gem and frees its cell.
    virtual void toDestroy();
    void reallyDestroy();
    void destroy() override { reallyDestroy(); }

    const std::string& direction() const { return _direction; }
    const std::string& specialType() const { return _specialType; }
    // "arrow" or "doubleArrow" also gives the gem that special's overlay (in place of another
    // kind's); the empty text keeps the overlay there is.
    void setSpecialType(const std::string& kind);
    const std::shared_ptr<BaseSpecial>& specialDeco() const { return _specialDeco; }
    const std::shared_ptr<platform::Bitmap>& texture() const { return _texture; }

private:
    void showColour(const std::string& colour, std::shared_ptr<const platform::PixelData> picture);
    void onPress(platform::MouseEvent& e);
    void onMove(platform::MouseEvent& e);
    void onRelease(platform::MouseEvent& e);
    void stopSwipe();

    std::string _specialType;
    std::shared_ptr<platform::Bitmap> _texture;
    std::string _direction;
    std::shared_ptr<BaseSpecial> _specialDeco;
    platform::Point _oldMousePos;
    platform::Point _mouseMove;
    std::string _colour;  // the colour asked for at construction
    std::weak_ptr<platform::Stage> _swipeStage;
    bool _armed = false;
    bool _destroyed = false;
};
