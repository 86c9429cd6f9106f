#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class BaseGem;

// One cell of the board. The gem resting in it is its child, at the cell's point; a special
// kind may wait here for the next gem that comes to rest.
class Place : public platform::Sprite {
public:
    Place(unsigned row, unsigned col) : _row(row), _col(col) {}
    // Made with a new gem of a random colour, or of `colour`.
    static std::shared_ptr<Place> create(unsigned row, unsigned col, const std::string& colour = {});

    unsigned row() const { return _row; }
    unsigned col() const { return _col; }

    const std::shared_ptr<BaseGem>& gem() const { return _gem; }
    // The cell takes the gem: under its other children, at the cell's point, with the waiting
    // special given to it. None does nothing.
    void setGem(const std::shared_ptr<BaseGem>& gem);
    bool isFree() const { return _isFree; }
    // Free also lets go of the gem (which is left as it is).
    void setIsFree(bool free);
    const std::string& isSpecialType() const { return _isSpecialType; }
    void setIsSpecialType(std::string kind) { _isSpecialType = std::move(kind); }
    bool gemChanged() const { return _gemChanged; }
    void setGemChanged(bool changed) { _gemChanged = changed; }

    void checkSpecial();
    // A new gem of a random colour that starts `steps` cells above and falls in.
    std::shared_ptr<BaseGem> generateNewGem(unsigned steps);
    void destroy();

private:
    unsigned _row, _col;
    std::shared_ptr<BaseGem> _gem;
    bool _isFree = false;
    std::string _isSpecialType;
    bool _gemChanged = false;
};
