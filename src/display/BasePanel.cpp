/*
 * Runs a panel whose icons pulse when their counters change. init() lets createXml() fill the
 * document, builds it, and subscribes last, when graphicsAdded() has already fetched the icons. A
 * change event then goes through its private handler to the matching virtual anim method and on to
 * pulse().
 */
#include "display/BasePanel.h"

#include "core/EventManager.h"
#include "display/TweenManager.h"

void BasePanel::init() {
    BaseDisplayObject::init();
    createXml();
    createScene();
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::CHANGE_TIME_TEXT, this, &BasePanel::onTimeText);
    bus.listen(CustomEvents::CHANGE_SINGLE_HINT_TEXT, this, &BasePanel::onSingleHintText);
    bus.listen(CustomEvents::CHANGE_MULTI_HINT_TEXT, this, &BasePanel::onMultiHintText);
}

std::shared_ptr<platform::DisplayObject> BasePanel::icon(const std::string& key) const {
    // Searched with find() because operator[] would insert a null entry, which the base's
    // destroy() would then dereference.
    auto found = _graphDic.find(key);
    return found != _graphDic.end() ? found->second : nullptr;
}

void BasePanel::graphicsAdded() {
    _energyIcon = icon("energyIcon");
    _timeIcon = icon("timeIcon");
    _singleHintIcon = icon("hintIcon");
    _multiHintIcon = icon("hintIcon2");
}

void BasePanel::followEnergy() {
    EventManager::instance().listen(CustomEvents::CHANGE_ENERGY_TEXT, this, &BasePanel::onEnergyText);
}

void BasePanel::animEnergy(const CustomEvents*) {}

void BasePanel::animSingleHint(const CustomEvents*) {
    pulse(_singleHintIcon);
}

void BasePanel::animMultiHint(const CustomEvents*) {
    pulse(_multiHintIcon);
}

void BasePanel::animTime(const CustomEvents*) {
    pulse(_timeIcon);
}

void BasePanel::pulse(const std::shared_ptr<platform::DisplayObject>& icon) {
    if (!icon || destroyed()) return;
    auto pulses = Managers::TweenManager::getInstance();
    // The rest point is read only while the icon stands still. An icon resting at x 100 moves
    // towards 92; a second pulse begun at 95 still aims at 92, not 87, so repeated pulses do not
    // make it drift.
    if (!pulses->pulsing(icon.get())) _rest[icon.get()] = {icon->x(), icon->y()};
    const platform::Point rest = _rest[icon.get()];
    pulses->scaleTween(icon, 1, kPulseSeconds, kPulseScale, kPulseScale, 0,
                       platform::Point{rest.x - kPulseShift, rest.y - kPulseShift});
}

void BasePanel::destroy() {
    if (destroyed()) return;
    auto& bus = EventManager::instance();
    bus.unlisten(CustomEvents::CHANGE_ENERGY_TEXT, this, &BasePanel::onEnergyText);
    bus.unlisten(CustomEvents::CHANGE_TIME_TEXT, this, &BasePanel::onTimeText);
    bus.unlisten(CustomEvents::CHANGE_SINGLE_HINT_TEXT, this, &BasePanel::onSingleHintText);
    bus.unlisten(CustomEvents::CHANGE_MULTI_HINT_TEXT, this, &BasePanel::onMultiHintText);
    BaseDisplayObject::destroy();
    _energyIcon.reset();
    _timeIcon.reset();
    _singleHintIcon.reset();
    _multiHintIcon.reset();
    // The keys are raw pointers, of no use once the icons are released.
    _rest.clear();
}
