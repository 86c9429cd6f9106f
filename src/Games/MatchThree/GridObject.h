#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class Place;

// Something that rests in a cell of the board: its colour name and the cell it belongs to.
class GridObject : public platform::Sprite {
public:
    const std::string& type() const { return _type; }
    std::shared_ptr<Place> currentPlace() const { return _currentPlace.lock(); }
    void setCurrentPlace(std::weak_ptr<Place> place) { _currentPlace = std::move(place); }

    virtual void removeListener() {}
    virtual void destroy() {}

protected:
    std::string _type;
    std::weak_ptr<Place> _currentPlace;  // the board owns its cells
};
