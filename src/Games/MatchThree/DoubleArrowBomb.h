#pragma once
#include "Games/MatchThree/ArrowBomb.h"

// The cross: it turns as the arrow does and clears the row and the column while it stands
// upright, both diagonals while it stands askew.
class DoubleArrowBomb : public ArrowBomb {
public:
    static inline const std::string kVertHor = "doubleVertHor";
    static inline const std::string kCross = "doubleCross";

protected:
    void addSpecialGraph() override;
    std::string getArrowDirection() const override;
};
