/*
 * Runs a gem from tap to tally. The tap starts a first flight, whose completion starts
 * secondLeg(), whose completion calls landed(), the one place that scores. Both targets are stage
 * points converted into room coordinates, because the gem stays a child of the room while it
 * flies.
 */
#include "hoengine/GemItem.h"

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/Sounds.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace {
constexpr double kTakeVolume = 0.5;

platform::TweenManager& tweens() { return platform::Runtime::current().tweens(); }
}  // namespace

GemItem::GemItem(std::shared_ptr<const platform::PixelData> picture) : HoItem(std::move(picture)) {}

void GemItem::init() {
    HoItem::init();
    setActive(true);
    // Has to follow setActive(true), which turns the pointer off.
    setPointer(true);
}

platform::Point GemItem::roomPointOf(double stageX, double stageY) const {
    const platform::DisplayObject* room = parent();
    const double z = Constants::CURRENT_ZOOM_SCALE;
    // Undoes the room's offset, then its zoom: with the room at x = -200 and zoom 2, stage x 512
    // becomes (512 + 200) / 2 = 356.
    return {(stageX - room->x()) / z, (stageY - room->y()) / z};
}

void GemItem::onItemClick(platform::MouseEvent&) {
    if (!_active) return;
    // A second tap during the flight must not start another one.
    stopClicks();
    if (auto* room = parent()) {
        // Top of the room's children, so the gem flies over the other objects.
        room->setChildIndex(this, room->numChildren() - 1);
        const platform::Point to = roomPointOf(kMiddleX, kMiddleY);
        tweens().to(self<platform::DisplayObject>(), kFirstLegMs,
                    {{"scaleX", kFlightScale}, {"scaleY", kFlightScale}, {"x", to.x}, {"y", to.y}},
                    platform::TweenOptions().owner(owner()).onComplete([this] { secondLeg(); }));
        _taken = true;
    }
    if (Constants::IS_SFX) {
        if (auto sound = Sounds::_sound()) sound->playSound("takeitem", kTakeVolume);
    }
    setPointer(false);
}

void GemItem::secondLeg() {
    // The gem may have left the room during the first leg, and roomPointOf() needs a parent.
    if (!parent()) return;
    // Worked out afresh, since the room may have moved or zoomed since the tap.
    const platform::Point to = roomPointOf(kCounterX, kCounterY);
    tweens().to(self<platform::DisplayObject>(), kSecondLegMs,
                {{"scaleX", kFlightScale}, {"scaleY", kFlightScale}, {"x", to.x}, {"y", to.y}},
                platform::TweenOptions()
                    .delay(kPauseMs)
                    .ease(platform::Ease(platform::Ease::Quint, platform::Ease::InOut))
                    .owner(owner())
                    .onComplete([this] { landed(); }));
}

void GemItem::landed() {
    if (_texture) removeChild(_texture.get());
    Constants::TEMP_SCORE_POINTS += kPoints;
    Constants::GEMS_COLLECTED_IN_THIS_SCENE += 1;
    EventManager::instance().post(CustomEvents::CHANGE_GEMS_COUNT);
}

void GemItem::destroy() {
    if (destroyed()) return;
    killOwnTweens();
    HoItem::destroy();
}
