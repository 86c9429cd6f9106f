#pragma once
#include <memory>
#include <vector>

#include "display/BasePanel.h"

class DynamicText;
class GemsInfo;
class KeysInfo;
class Text;

// The counters strip: BACK, then energy, single hints, triple hints and time boosters, each an icon
// with its label over "x" and the count, then the gem counter over the key counter; each in a cell
// of its own, every label on one line in every language. The window that shows it reaches BACK
// in `_graphDic` under "onPanelBack" and makes it close itself.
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
    // The labels of energy, single hints, triple hints and time boosters, in that order.
    const std::vector<std::shared_ptr<Text>>& labels() const { return _labels; }

protected:
    void createXml() override;

private:
    std::shared_ptr<Text> label(const std::string& text, double cellStart);
    std::shared_ptr<DynamicText> counter(uint32_t count, const std::string& event, double cellStart);

    std::shared_ptr<DynamicText> _energyTxt;
    std::shared_ptr<DynamicText> _hintsTxt;
    std::shared_ptr<DynamicText> _hints2Text;
    std::shared_ptr<DynamicText> _timePackTxt;
    std::shared_ptr<KeysInfo> _keysInfo;
    std::shared_ptr<GemsInfo> _gemsInfo;
    std::vector<std::shared_ptr<Text>> _labels;
};
