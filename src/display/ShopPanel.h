#pragma once
#include <memory>

#include "display/BasePanel.h"

class DynamicText;
class GemsInfo;
class KeysInfo;

// The counters strip: energy, single hints, triple hints and time boosters, each an icon, a label
// and "x" with the count, then the keys and gems counters and a BACK button. The window that shows
// it reaches BACK in `_graphDic` under "onPanelBack" and makes it close itself.
class ShopPanel : public BasePanel {
public:
    // The layout, then the counters, then the energy pulse.
    void init() override;
    // Pulses "energyIcon".
    void animEnergy(const CustomEvents* e = nullptr) override;
    void destroy() override;

    const std::shared_ptr<DynamicText>& energyTxt() const { return _energyTxt; }
    const std::shared_ptr<DynamicText>& hintsTxt() const { return _hintsTxt; }
    const std::shared_ptr<DynamicText>& hints2Text() const { return _hints2Text; }
    const std::shared_ptr<DynamicText>& timePackTxt() const { return _timePackTxt; }
    const std::shared_ptr<KeysInfo>& keysInfo() const { return _keysInfo; }
    const std::shared_ptr<GemsInfo>& gemsInfo() const { return _gemsInfo; }

protected:
    void createXml() override;

private:
    std::shared_ptr<DynamicText> counter(uint32_t count, const std::string& event, double x);

    std::shared_ptr<DynamicText> _energyTxt;
    std::shared_ptr<DynamicText> _hintsTxt;
    std::shared_ptr<DynamicText> _hints2Text;
    std::shared_ptr<DynamicText> _timePackTxt;
    std::shared_ptr<KeysInfo> _keysInfo;
    std::shared_ptr<GemsInfo> _gemsInfo;
};
