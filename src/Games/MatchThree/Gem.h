#pragma once
#include "Games/MatchThree/BaseGem.h"

// The gem the board makes: when it is removed it swells and fades away before it goes.
class Gem : public BaseGem {
public:
    static constexpr int64_t kVanishMs = 700;
    static constexpr double kVanishAlpha = 0.1;
    static constexpr double kVanishScale = 1.6;

    using BaseGem::BaseGem;
    void toDestroy() override;
};
