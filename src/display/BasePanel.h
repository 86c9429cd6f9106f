#pragma once
#include <map>
#include <memory>

#include "core/CustomEvents.h"
#include "display/BaseDisplayObject.h"
#include "platform/display/Geometry.h"

// The base of the resource strips: builds its layout document and makes an icon pulse when the
// counter beside it changes. The base follows the time boosters ("timeIcon") and the single and
// triple hints ("hintIcon", "hintIcon2"); a strip that shows energy follows it itself
// (followEnergy) and pulses "energyIcon" in its own animEnergy. A layout without one of the
// icons simply gives that counter no pulse.
class BasePanel : public BaseDisplayObject {
public:
    static constexpr double kPulseScale = 1.3;
    static constexpr double kPulseSeconds = 0.25;  // each half
    static constexpr double kPulseShift = 8;       // up and to the left, so the icon grows about its middle

    // createXml(), the build, then the three counter subscriptions.
    void init() override;

    // Each takes the change event, or none.
    virtual void animEnergy(const CustomEvents* e = nullptr);
    virtual void animSingleHint(const CustomEvents* e = nullptr);
    virtual void animMultiHint(const CustomEvents* e = nullptr);
    virtual void animTime(const CustomEvents* e = nullptr);
    // Drops the counter subscriptions (energy too), then the layout teardown.
    void destroy() override;

    const std::shared_ptr<platform::DisplayObject>& energyIcon() const { return _energyIcon; }
    const std::shared_ptr<platform::DisplayObject>& timeIcon() const { return _timeIcon; }
    const std::shared_ptr<platform::DisplayObject>& singleHintIcon() const { return _singleHintIcon; }
    const std::shared_ptr<platform::DisplayObject>& multiHintIcon() const { return _multiHintIcon; }

protected:
    // Assigns the layout document; the base has none.
    virtual void createXml() {}
    // Takes the four icons from the registry.
    void graphicsAdded() override;
    // Sends CHANGE_ENERGY_TEXT to animEnergy.
    void followEnergy();
    // One pulse of the icon, if there is one.
    void pulse(const std::shared_ptr<platform::DisplayObject>& icon);

    std::shared_ptr<platform::DisplayObject> _energyIcon;
    std::shared_ptr<platform::DisplayObject> _timeIcon;
    std::shared_ptr<platform::DisplayObject> _singleHintIcon;
    std::shared_ptr<platform::DisplayObject> _multiHintIcon;

private:
    void onEnergyText(CustomEvents& e) { animEnergy(&e); }
    void onSingleHintText(CustomEvents& e) { animSingleHint(&e); }
    void onMultiHintText(CustomEvents& e) { animMultiHint(&e); }
    void onTimeText(CustomEvents& e) { animTime(&e); }
    std::shared_ptr<platform::DisplayObject> icon(const std::string& key) const;

    // Where each icon rests, so a pulse over a running one aims at the same point.
    std::map<const platform::DisplayObject*, platform::Point> _rest;
};
