/*
 * Lays out icon, count and threshold from left to right, each placed from the right edge of the
 * one before, then follows the change event. The count and threshold come from the subclass's
 * overrides, read once in init(); afterwards onChange() rewrites the count alone from the event's
 * payload.
 */
#include "display/ResourceInfo.h"

#include "core/EventManager.h"
#include "display/DynamicText.h"
#include "display/Text.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
const std::string kFont = "_FrizQuadrata";
}

ResourceInfo::ResourceInfo(uint32_t textColor, std::string iconName, std::string changeEvent)
    : _textColor(textColor), _iconName(std::move(iconName)), _changeEvent(std::move(changeEvent)) {}

void ResourceInfo::init() {
    Sprite::init();
    // Stays 0 when the picture is missing, so the count then starts at x 5. An icon 40 px wide
    // after scaling would put it at 45.
    double right = 0;
    if (auto pixels = platform::Runtime::current().library().pixels(_iconName)) {
        _icon = platform::make<platform::Bitmap>(std::move(pixels));
        _icon->smoothing = true;
        _icon->setScale(kIconScale);
        _icon->setPosition(0, -10);
        addChild(_icon);
        right = _icon->x() + _icon->width();
    } else {
        platform::log("ResourceInfo: no library picture \"", _iconName, "\"");
    }
    _countText = platform::make<Text>(std::to_string(count()), kFont, kTextSize, kCountWidth, _textColor,
                                      "right", false, false, platform::FilterList{}, false);
    _countText->setPosition(right + 5, 0);
    addChild(_countText);
    _thresholdText = platform::make<Text>("/" + std::to_string(threshold()), kFont, kTextSize, 1, _textColor,
                                          "left", false, false, platform::FilterList{}, false);
    _thresholdText->setPosition(_countText->x() + _countText->width(), 0);
    addChild(_thresholdText);
    // Subscribed last, because onChange() uses `_countText` without a null check.
    EventManager::instance().listen(_changeEvent, this, &ResourceInfo::onChange);
}

void ResourceInfo::onChange(CustomEvents& e) {
    // The gem pick-up of a scene announces itself without a count.
    if (_destroyed || !e.data.has_value()) return;
    _countText->updateText(DynamicText::payloadText(e.data));
}

void ResourceInfo::destroy() {
    if (_destroyed) return;
    // onChange() tests this flag too, so an event arriving after the teardown changes nothing.
    _destroyed = true;
    EventManager::instance().unlisten(_changeEvent, this, &ResourceInfo::onChange);
    removeChildren();
}
