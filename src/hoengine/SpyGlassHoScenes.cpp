/*
 * Moves a torch and the mask of a dark cover together over the room. A press either glides both or
 * stores a drag offset; the first move after it starts enterFrame(), which then follows the
 * pointer and scrolls the zoomed room until the release. Torch and mask are separate children, so
 * every path that moves or scales one must do the same to the other, or the opening parts from the
 * torch. The listener flags keep a handler from being added twice.
 */
#include "hoengine/SpyGlassHoScenes.h"

#include <cmath>

#include "core/Constants.h"
#include "platform/core/Runtime.h"
#include "platform/display/HitTest.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"

namespace {
platform::Runtime& runtime() { return platform::Runtime::current(); }

// Presses pass through the mask and the torch to what lies under them.
void passPointer(platform::DisplayObject& object) {
    if (auto* interactive = dynamic_cast<platform::InteractiveObject*>(&object)) interactive->mouseEnabled = false;
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object)) container->mouseChildren = false;
}
}  // namespace

// With a part unset nothing is added or listened to, and the room works without a torch.
void SpyGlassHoScenes::addSpyGlass() {
    if (!_zaslona || !_maska || !_luneta || destroyed()) return;
    _maska->setPosition(kLensX, kLensY);
    addChild(_maska);
    _zaslona->setPosition(kCoverX, kCoverY);
    _zaslona->setAlpha(1);
    addChild(_zaslona);
    _zaslona->setMask(_maska);
    _luneta->setPosition(kLensX, kLensY);
    _luneta->setAlpha(1);
    addChild(_luneta);
    passPointer(*_maska);
    passPointer(*_luneta);
    listen(platform::MouseEvent::kMouseDown, this, &SpyGlassHoScenes::lunetaMouseDown);
    // Listened to on the stage, so that a release outside the room also ends the drag. destroy()
    // has to take it off again.
    runtime().stage().listen(platform::MouseEvent::kMouseUp, this, &SpyGlassHoScenes::lunetaMouseUp);
}

// ----- the torch -----

void SpyGlassHoScenes::lunetaMouseDown(platform::MouseEvent& press) {
    if (!_luneta) return;
    // A press without a move leaves this listener in place, so the flag stops the next press from
    // adding another.
    if (!_watchingMoves) listen(platform::MouseEvent::kMouseMove, this, &SpyGlassHoScenes::lunetaMouseMove);
    _watchingMoves = true;
    const platform::Point p = globalToLocal({press.stageX, press.stageY});
    const platform::Point t{_luneta->x(), _luneta->y()};
    const double halfWidth = _luneta->width() / 2;  // the torch's own scale counts
    // With the torch at (512, 300) and 200 wide, a press at (700, 300) is 188 away and glides; one
    // at (700, 500) is as far off but too low, so it drags with the offset (188, 200).
    if (std::hypot(p.x - t.x, p.y - t.y) > halfWidth && p.y < kGlideAboveY) {
        glideTo(p);
        return;
    }
    _dragOffset = platform::Point{p.x - t.x, p.y - t.y};
}

void SpyGlassHoScenes::lunetaMouseMove(platform::MouseEvent&) {
    // One move is enough to start the frame handler, which reads the pointer itself from then on.
    unlisten(platform::MouseEvent::kMouseMove, this, &SpyGlassHoScenes::lunetaMouseMove);
    _watchingMoves = false;
    if (!_scrolling) runtime().clock().frames().listen(platform::Clock::kEnterFrame, this, &SpyGlassHoScenes::enterFrame);
    _scrolling = true;
}

void SpyGlassHoScenes::lunetaMouseUp(platform::MouseEvent&) {
    stopFrames();
    _dragOffset.reset();
    if (_maska && _luneta) _maska->setPosition(_luneta->x(), _luneta->y());
}

void SpyGlassHoScenes::enterFrame(platform::Event&) {
    if (destroyed() || !_luneta || !_maska) return;
    const platform::Point stage = runtime().stage().pointer();
    if (_dragOffset) {
        // Converted anew each frame, because the room may have scrolled or changed scale under a
        // still pointer.
        const platform::Point p = globalToLocal(stage);
        _luneta->setPosition(p.x - _dragOffset->x, p.y - _dragOffset->y);
    }
    // While the zoom tween runs it sets x and y itself, so scrolling waits until it is over.
    const bool zoomed = scaleX() == Constants::ZOOM_SCALE_MAX && !runtime().tweens().isTweening(this);
    if (zoomed) {
        const double right = Constants::SCENE_WIDTH - kEdge, bottom = Constants::SCENE_HEIGHT - kEdge;
        if (stage.x > right) {
            // The margin of one step keeps x from passing minus half the scene: for a width of
            // 1000, -480 goes to -490 and stops there. On the other side x likewise stays at or
            // below 0.
            if (x() > -Constants::SCENE_WIDTH / 2 + kScrollStep) {
                setX(x() - kScrollStep);
                // The torch is a child of the room and was carried along by the scroll; this puts
                // it back under the pointer.
                _luneta->setX(globalToLocal(stage).x);
            }
        } else if (stage.x < kEdge && x() < -kScrollStep) {
            setX(x() + kScrollStep);
            _luneta->setX(globalToLocal(stage).x);
        }
        if (stage.y > bottom) {
            if (y() > -Constants::SCENE_HEIGHT / 2 + kScrollStep) {
                setY(y() - kScrollStep);
                _luneta->setY(globalToLocal(stage).y);
            }
        } else if (stage.y < kEdge && y() < -kScrollStep) {
            setY(y() + kScrollStep);
            _luneta->setY(globalToLocal(stage).y);
        }
    }
    // Comes last, so the opening takes up both the drag and the scroll in the same frame.
    _maska->setPosition(_luneta->x(), _luneta->y());
}

void SpyGlassHoScenes::glideTo(platform::Point p) {
    for (const auto& part : {_luneta, _maska}) runtime().tweens().to(part, kGlideMs, {{"x", p.x}, {"y", p.y}});
}

void SpyGlassHoScenes::setLensScale(double scale) {
    for (const auto& part : {_luneta, _maska}) {
        if (part) part->setScale(scale);
    }
}

// ----- zoom and hints -----

// The cover takes no double click; in the opening the room zooms, leaving misses as they are and
// the shared zoom scale at 1, and the torch takes the place of dragging.
void SpyGlassHoScenes::onDouble(platform::MouseEvent& click) {
    if (onCover(click.stageX, click.stageY)) return;
    auto me = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    platform::TweenOptions options;
    options.owner(me);
    // At any other scale, even halfway through a zoom, a double click zooms out.
    if (scaleX() == Constants::ZOOM_SCALE_MIN) {
        const platform::Point p = globalToLocal({click.stageX, click.stageY});
        options.onComplete([this] { showMsgBox(); });
        // A click at room x 400 sends the room to x -200. Points within the scene give 0 to minus
        // half its size, the range that enterFrame() also keeps to.
        runtime().tweens().to(me, kZoomMs,
                              {{"scaleX", Constants::ZOOM_SCALE_MAX}, {"scaleY", Constants::ZOOM_SCALE_MAX},
                               {"x", -p.x / 2}, {"y", -p.y / 2}},
                              options);
        // The torch grows with the room, and the smaller scale counters that.
        setLensScale(kZoomedLensScale);
        return;
    }
    runtime().tweens().to(me, kZoomMs,
                          {{"scaleX", Constants::ZOOM_SCALE_MIN}, {"scaleY", Constants::ZOOM_SCALE_MIN}, {"x", 0},
                           {"y", kRoomY}},
                          options);
    setLensScale(1);
}

bool SpyGlassHoScenes::onCover(double stageX, double stageY) const {
    // A cover that was never added has no parent and blocks nothing.
    return _zaslona && _zaslona->parent() && platform::hittest::geometryAt(*_zaslona, {stageX, stageY}, true);
}

// The torch returns to full scale even in a zoomed room; with no position to show, it stays where
// it is.
void SpyGlassHoScenes::hintUsed() {
    setLensScale(1);
    if (const auto target = getItemPos(); target && _luneta && _maska) glideTo(*target);
}

// ----- teardown -----

void SpyGlassHoScenes::stopFrames() {
    if (_scrolling) runtime().clock().frames().unlisten(platform::Clock::kEnterFrame, this, &SpyGlassHoScenes::enterFrame);
    _scrolling = false;
}

void SpyGlassHoScenes::destroy() {
    if (destroyed()) return;
    auto keep = weak_from_this().lock();
    runtime().stage().unlisten(platform::MouseEvent::kMouseUp, this, &SpyGlassHoScenes::lunetaMouseUp);
    stopFrames();
    unlisten(platform::MouseEvent::kMouseMove, this, &SpyGlassHoScenes::lunetaMouseMove);
    unlisten(platform::MouseEvent::kMouseDown, this, &SpyGlassHoScenes::lunetaMouseDown);
    _watchingMoves = false;
    _dragOffset.reset();
    // A glide may still be running on either part when the room goes.
    for (const auto& part : {_luneta, _maska}) {
        if (part) runtime().tweens().killTweensOf(part.get());
    }
    BaseHO::destroy();
}
