#pragma once
#include <memory>
#include <optional>

#include "hoengine/BaseHO.h"

namespace platform {
class Event;
}

// A hidden-object room seen only through a torch's opening in a dark cover. A press far from the
// torch (and above the bottom strip of the room) glides the torch and the opening there; a press
// near it, or low in the room, drags it. Taps find objects only through the opening: a tap on the
// cover is a miss, and a double click on it does nothing. A double click in the opening zooms in
// or out, and while zoomed a held pointer near a stage edge scrolls the room. A hint glides the
// torch to the first wanted object.
//
// The room class sets the cover, its mask and the torch, then calls addSpyGlass() last.
class SpyGlassHoScenes : public BaseHO {
public:
    static constexpr double kCoverX = 512, kCoverY = 310;
    static constexpr double kLensX = 512, kLensY = 300;
    static constexpr int64_t kGlideMs = 400;
    // Presses at this room y or lower drag the torch instead of gliding it.
    static constexpr double kGlideAboveY = 490;
    static constexpr double kEdge = 120;
    // Room steps per frame, at the game's fixed 60 frames a second.
    static constexpr double kScrollStep = 10;
    static constexpr double kZoomedLensScale = 0.6;

    void hintUsed() override;
    void destroy() override;

    const std::shared_ptr<platform::DisplayObject>& cover() const { return _zaslona; }
    const std::shared_ptr<platform::DisplayObject>& coverMask() const { return _maska; }
    const std::shared_ptr<platform::DisplayObject>& torch() const { return _luneta; }
    bool scrolling() const { return _scrolling; }
    bool following() const { return _dragOffset.has_value(); }

protected:
    void onDouble(platform::MouseEvent& click) override;
    void addSpyGlass();

    std::shared_ptr<platform::DisplayObject> _zaslona, _maska, _luneta;

private:
    void lunetaMouseDown(platform::MouseEvent& press);
    void lunetaMouseMove(platform::MouseEvent& move);
    void lunetaMouseUp(platform::MouseEvent& release);
    void enterFrame(platform::Event& e);
    void glideTo(platform::Point p);
    void setLensScale(double scale);
    void stopFrames();
    bool onCover(double stageX, double stageY) const;

    std::optional<platform::Point> _dragOffset;  // pointer minus torch, while the torch follows
    bool _watchingMoves = false;
    bool _scrolling = false;
};
