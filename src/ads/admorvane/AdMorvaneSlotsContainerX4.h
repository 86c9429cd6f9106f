#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/admorvane/AdMorvaneData.h"
#include "ads/admorvane/AdMorvaneNativeButton.h"
#include "ads/admorvane/AdMorvaneSlotsLayer.h"
#include "platform/app/UrlOpener.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventSource.h"
#include "platform/input/MouseEvent.h"

namespace platform {
class Tween;
}

// The carousel of games, two per column behind a clipped window: the arrows page by one column,
// a drag slides the strip freely. At most four column objects exist; as the strip moves they
// change places and take the games of the columns coming into view.
class AdMorvaneSlotsContainerX4 : public platform::Sprite {
public:
    using Handler = std::function<void()>;
    static constexpr double CONTAINER_WIDTH = 1024;
    static constexpr double CONTAINER_DISPLAY_OFFSET = 5;
    static constexpr int64_t ANIMATION_TIME_MS = 200;
    static constexpr double VIEW_WIDTH = 870;
    static constexpr double VIEW_HEIGHT = 358;
    static constexpr std::size_t MAX_LAYERS = 4;
    static inline const std::string LEFT_ARROW = "Resources/arrow_left.png";
    static inline const std::string RIGHT_ARROW = "Resources/arrow_right.png";

    // `handlers` answer the games whose address is no web page, by the game's index.
    AdMorvaneSlotsContainerX4(std::vector<AdMorvaneData> data, std::vector<Handler> handlers,
                              platform::UrlOpener opener);
    ~AdMorvaneSlotsContainerX4() override;
    void init() override;
    // Ends drags, moves, picture batches and every button's connection listener.
    void destroy();

    // Moves the strip to x (clamped) and refills the columns.
    void changeSlot(double x);
    // One column to the left (-1) or the right (+1), animated; ignored while a move runs.
    void pressArrow(int direction);

    int columnCount() const;
    double maxOffset() const;
    double currentValue() const { return _currentValue; }
    int currentIndex() const { return _currentIndex; }
    bool leftEnabled() const { return _leftEnabled; }
    bool rightEnabled() const { return _rightEnabled; }
    bool dragAllowed() const { return columnCount() > 2; }
    bool moving() const { return _moving; }
    const std::vector<std::shared_ptr<AdMorvaneSlotsLayer>>& layers() const { return _layers; }
    const std::shared_ptr<AdMorvaneNativeButton>& leftArrow() const { return _left; }
    const std::shared_ptr<AdMorvaneNativeButton>& rightArrow() const { return _right; }
    const std::shared_ptr<platform::Sprite>& viewport() const { return _viewport; }

private:
    void buildArrows();
    void refill();
    void playNow(const AdMorvaneData& data);
    void onPress(platform::MouseEvent& e);
    void onDragMove(platform::MouseEvent& e);
    void onDragUp(platform::MouseEvent& e);
    void endDrag();

    std::vector<AdMorvaneData> _data;
    std::vector<Handler> _handlers;
    platform::UrlOpener _opener;
    int _currentIndex = 0;
    double _currentValue = 0;
    bool _leftEnabled = false;
    bool _rightEnabled = false;
    bool _moving = false;
    bool _destroyed = false;
    std::shared_ptr<platform::Sprite> _viewport;
    std::shared_ptr<platform::Sprite> _strip;
    std::vector<std::shared_ptr<AdMorvaneSlotsLayer>> _layers;
    std::shared_ptr<AdMorvaneNativeButton> _left, _right;
    std::shared_ptr<platform::Tween> _move;
    std::optional<double> _dragFrom;  // the pointer's stage x minus the strip's x, while dragging
};
