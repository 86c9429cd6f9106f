#pragma once
#include <array>
#include <memory>
#include <vector>

#include "ads/admorvane/AdMorvaneSlot.h"
#include "platform/display/Sprite.h"

// One column of the carousel: the two games of its column, one above the other.
class AdMorvaneSlotsLayer : public platform::Sprite {
public:
    static constexpr double ROW_HEIGHT = 179;

    void init() override;
    // Shows column `column` of `games` (games 2·column and 2·column + 1), and moves there.
    void setColumn(int column, const std::vector<AdMorvaneData>& games,
                   const AdMorvaneSlot::PlayNow& playNow);
    void destroy();

    int column() const { return _column; }
    const std::array<std::shared_ptr<AdMorvaneSlot>, 2>& slots() const { return _slots; }

private:
    int _column = -1;
    std::array<std::shared_ptr<AdMorvaneSlot>, 2> _slots;
};
