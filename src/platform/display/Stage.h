#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DrawnState.h"
#include "platform/display/PixelData.h"
#include "platform/display/PlayingClips.h"

namespace platform {

class Clock;
class Sprite;

// The root of the display tree: a fixed 1024 x 600 design area, whatever the window. The game's
// root container is its first child; overlays are added above it. Plays clips once per frame.
class Stage : public DisplayObjectContainer {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 600;

    explicit Stage(Clock& clock);
    ~Stage() override;
    void init() override;

    int stageWidth() const { return kWidth; }
    int stageHeight() const { return kHeight; }
    Clock& clock() const { return _clock; }

    // Last pointer position in stage coordinates.
    Point pointer() const { return _pointer; }
    void setPointer(Point p);

    // Drag of one sprite at a time (one pointer).
    void startDrag(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds);
    void stopDrag(const Sprite* sprite);
    bool isDragging(const Sprite* sprite) const { return sprite && _drag && _drag->sprite.lock().get() == sprite; }

    // Pictures a screen still to come will show, sent to the device a few at a time while the
    // current screen shows, so that the new screen's first frame only draws them. Pictures let
    // go before they are sent are not sent; none goes in the frame that asked (which may have
    // spent its time reading it).
    void sendAhead(const std::shared_ptr<const PixelData>& picture, bool smooth = true);
    // The next of them still held (nullptr when none), its smoothing in `smooth`.
    std::shared_ptr<const PixelData> nextAhead(bool& smooth);

    // Whether anything that can change a pixel changed since the last frame drawn (see
    // DrawnState): true the first time and after forgetDrawn(). Ask only before drawing: what
    // it reads is then kept as drawn.
    bool takeChanges() { return _drawn.takeChanges(*this); }
    // What changed, object by object, as the last takeChanges() found (see DrawnChanges).
    const DrawnChanges& drawnChanges() const { return _drawn.changes(); }
    // The window lost its pixels (exposed, resized, device reset): the next frame is drawn.
    void forgetDrawn() { _drawn.forget(); }

    // The clips on this stage that are playing: what the clip phase advances.
    PlayingClips& playingClips() { return _playingClips; }

    bool hitContent(Point local) const override;
    Rectangle contentBounds() const override { return {0, 0, double(kWidth), double(kHeight)}; }
    bool hasContent() const override { return true; }

private:
    void onClipPhase(Event& e);
    void updateDrag();

    struct Drag {
        std::weak_ptr<Sprite> sprite;
        Point offset;  // sprite position minus pointer, in the parent's space
        std::optional<Rectangle> bounds;
    };
    Clock& _clock;
    Point _pointer;
    std::optional<Drag> _drag;
    PlayingClips _playingClips;
    struct Ahead {
        std::weak_ptr<const PixelData> picture;
        bool smooth = true;
        int64_t frame = 0;  // when it was asked for
    };
    std::deque<Ahead> _ahead;
    DrawnState _drawn;
};

}  // namespace platform
