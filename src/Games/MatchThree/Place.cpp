/*
 * Keeps a board cell and its gem pointing at each other: setGem stores the gem, tells it its
 * place, resets its position and then hands over a waiting special kind.
 */
#include "Games/MatchThree/Place.h"

#include "Games/MatchThree/Gem.h"
#include "core/Constants.h"
#include "platform/core/Runtime.h"

std::shared_ptr<Place> Place::create(unsigned row, unsigned col, const std::string& colour) {
    auto place = platform::make<Place>(row, col);
    place->setGem(platform::make<Gem>(place, colour));
    return place;
}

void Place::setGem(const std::shared_ptr<BaseGem>& gem) {
    if (!gem) return;
    _gem = gem;
    gem->setCurrentPlace(self<Place>());
    addChildAt(gem, 0);
    gem->setPosition(0, 0);
    _isFree = false;
    checkSpecial();
}

void Place::setIsFree(bool free) {
    _isFree = free;
    if (free) _gem.reset();
}

void Place::checkSpecial() {
    if (!_gem || (_isSpecialType != "arrow" && _isSpecialType != "doubleArrow")) return;
    // The kind is moved out and cleared, so one waiting special reaches one gem only.
    const std::string kind = std::move(_isSpecialType);
    _isSpecialType.clear();
    _gem->setSpecialType(kind);
    _gem->setAlpha(BaseGem::kSpecialAlpha);
}

std::shared_ptr<BaseGem> Place::generateNewGem(unsigned steps) {
    std::shared_ptr<BaseGem> gem = platform::make<Gem>(self<Place>());
    setGem(gem);
    // Must follow setGem, which puts the gem at 0. Three steps start it three gem heights above
    // the cell.
    gem->setY(-double(steps) * Constants::MAX_GEM_HEIGHT);
    return gem;
}

void Place::destroy() {
    _gem.reset();
    removeChildren();
    removeFromParent();
}
