#pragma once
#include <map>
#include <memory>
#include <optional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace platform {
class Tween;
}

namespace Managers {

// Two attention effects on any display object: a pulse (grow while moving to a point, shrink back
// to scale 1 on the old position, a number of times; then TWEEN_COMPLETE) and a blink (fade out
// and in, a number of steps or for ever, until the object leaves the stage; then FADE_COMPLETE
// with the object). Pulses of several objects, or overlapping pulses of one, each end with their
// object at scale 1 on its old position, however they end.
class TweenManager : public platform::Object {
public:
    static std::shared_ptr<TweenManager> getInstance();

    void scaleTween(const std::shared_ptr<platform::DisplayObject>& obj, unsigned scaleCount, double time,
                    double scaleX, double scaleY, double delay = 0,
                    std::optional<platform::Point> newPoint = std::nullopt);
    void fadeObject(const std::shared_ptr<platform::DisplayObject>& obj, int counts = -1, double isUnseeLonger = 2,
                    double fadeDuration = 0.5, double fadeDelay = 1.5);
    // Stops the pulse of the object asked to pulse last and puts that object back at rest; the
    // pulses of other objects go on.
    void destroyTween();

    bool pulsing(const platform::DisplayObject* obj) const { return _pulses.count(obj) != 0; }
    bool blinking() const { return _blink.has_value(); }

private:
    struct Pulse {
        std::shared_ptr<platform::DisplayObject> obj;
        int currentLoop = 0;
        int maxLoop = 0;
        double time = 0;
        double scaleX = 1, scaleY = 1;
        platform::Point newPoint, oldPoint;
        uint64_t generation = 0;
        std::shared_ptr<platform::Tween> tween;  // the half running now
    };
    struct Blink {
        std::shared_ptr<platform::DisplayObject> obj;
        int counts = 0;
        double fadeDuration = 0, fadeDelay = 0, isUnseeLonger = 0;
        uint64_t generation = 0;
    };

    static void toRest(const Pulse& p);
    void grow(const platform::DisplayObject* key, uint64_t generation);
    void shrink(const platform::DisplayObject* key, uint64_t generation);
    void blinkStep(uint64_t generation);
    void endBlink();
    void onLeftStage(platform::Event& e);

    std::map<const platform::DisplayObject*, Pulse> _pulses;
    const platform::DisplayObject* _obj = nullptr;  // the pulse target asked for last, while it pulses
    std::optional<Blink> _blink;
    uint64_t _generation = 0;
};

}  // namespace Managers
