#pragma once
#include <memory>
#include <optional>

#include "display/BaseScene.h"
#include "platform/display/Geometry.h"
#include "platform/input/MouseEvent.h"
#include "platform/time/Timer.h"

class BaseItem;
class PanelHo;

// The base of every hidden-object room, whatever its rules: it counts misses and opens the miss
// warning at the fourth within four seconds, zooms in and out on a double click and lets the
// zoomed room be dragged, shows the zoom note in the first mission, passes hint requests on, tests
// for the end and posts it. At zoom 1 a room stands at (0, -84).
class BaseGameScene : public BaseScene {
public:
    static constexpr int64_t kMissWindowMs = 4000;
    static constexpr int kMissesAllowed = 3;
    static constexpr int64_t kZoomMs = 500;
    static constexpr double kRoomY = -84;
    // A release farther than this from its press was a drag, not a tap.
    static constexpr double kDragDistance = 40;

    BaseGameScene();
    void init() override;

    // Misses of the running miss window; finds and double clicks set it back, and a drag lowers
    // it, which may take it below 0.
    int _badClick = 0;
    // The item panel; the rules of the hidden-object game make and own it.
    std::shared_ptr<PanelHo> _panel;

    // A hint button was used on one (single) or three (triple) of the wanted objects.
    virtual void onHitClick(unsigned showCount);
    // After a shown hint: the rules rewrite the panel's hint counters here.
    virtual void hintUsed() {}
    // Posts SCENE_FINISHED with "success".
    virtual void finishGameScene();
    // False while the level clock is stopped (outside casual play) or anything is still wanted.
    virtual bool allItemTaken();
    // The first wanted object not found yet and its place; none here.
    virtual std::optional<platform::Point> getItemPos() { return std::nullopt; }
    virtual std::shared_ptr<BaseItem> getItem() { return nullptr; }
    // What a multi-copy entry asks for after a find; the rules subscribe to the panel here.
    virtual void addPanelListeners() {}

    // Stops the miss window and the drag, tears down every object of the room, then the screen.
    void destroy() override;

    const std::shared_ptr<platform::Timer>& timeForBad() const { return _timeForBad; }
    const std::optional<platform::Point>& oldMousePos() const { return _oldMousePos; }
    bool takesPresses() const { return _takesPresses; }

protected:
    // The layout, then placement on the stage and double clicks.
    void createScene() override;
    // Once on the stage: miss counting, except in casual play.
    virtual void isAdded();
    virtual void generateRandomItem() {}
    // The kinds of room object that need a scene: centred pictures (bdf), decoys (trash),
    // multi-copy entries (itmulti) and shells (prl). Hidden objects and gems are the rules' own.
    void unknownType() override;
    virtual void graphicClick(platform::MouseEvent& click);
    virtual void onDouble(platform::MouseEvent& click);
    // The zoom note, at the end of a zoom in.
    void showMsgBox();
    void zoomOut();
    // Highlights the first one or three wanted objects; the hint display of the rules does it.
    virtual void showMultipleHints(unsigned showCount) { (void)showCount; }

private:
    void onAddedToStage(platform::Event& e);
    void onBadReset(platform::Event& e);
    void onMouseDown(platform::MouseEvent& press);
    void onMouseUp(platform::MouseEvent& release);
    void endDrag(platform::Point release);
    void zoomTo(double scale, double x, double y, bool showNote);
    void refundHint(unsigned showCount);
    void buildCentredPicture();
    void buildTrash();
    void buildMultiItem();
    void buildPearl();

    std::shared_ptr<platform::Timer> _timeForBad;
    std::optional<platform::Point> _oldMousePos;
    bool _takesPresses = false;
};
