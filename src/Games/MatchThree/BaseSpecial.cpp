/*
 * Holds the picture of a special's overlay and keeps it centred on the overlay's origin, rounded
 * to whole pixels.
 */
#include "Games/MatchThree/BaseSpecial.h"

#include <cmath>

#include "Games/MatchThree/DataManager.h"

void BaseSpecial::init() {
    _texture = platform::make<platform::Bitmap>();
    _texture->smoothing = true;
    addChild(_texture);
    // This comes last because an override that calls showPicture() needs _texture to exist.
    addSpecialGraph();
}

void BaseSpecial::showPicture(const std::string& type) {
    const auto& pictures = DataManager::instance()->specialGraph();
    auto it = pictures.find(type);
    _texture->setPixelData(it == pictures.end() ? nullptr : it->second.graph);
    const auto bounds = _texture->contentBounds();
    _texture->setPosition(-std::round(bounds.width / 2), -std::round(bounds.height / 2));
}

void BaseSpecial::destroy() {
    removeChildren();
    _texture.reset();
    removeFromParent();
}
