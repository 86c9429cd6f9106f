#pragma once
#include <cstdint>

#include "display/ResourceInfo.h"

// The gem counter: the gems held, "/" and the gems the next key needs (as it was when built).
class GemsInfo : public ResourceInfo {
public:
    explicit GemsInfo(uint32_t textColor = kDefaultColour);

    const std::shared_ptr<Text>& gemsCount() const { return _countText; }
    const std::shared_ptr<Text>& gemsToNext() const { return _thresholdText; }

protected:
    uint32_t count() const override;
    unsigned threshold() const override;
};
