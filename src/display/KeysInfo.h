#pragma once
#include <cstdint>

#include "display/ResourceInfo.h"

// The key counter: the keys held, "/" and the keys the next key-mission door needs (as it was
// when built).
class KeysInfo : public ResourceInfo {
public:
    explicit KeysInfo(uint32_t textColor = kDefaultColour);

    const std::shared_ptr<Text>& keysCount() const { return _countText; }
    const std::shared_ptr<Text>& keysToNext() const { return _thresholdText; }

protected:
    uint32_t count() const override;
    unsigned threshold() const override;
};
