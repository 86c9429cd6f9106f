#include "display/ShopPanel.h"

#include <algorithm>

#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/DynamicText.h"
#include "display/GemsInfo.h"
#include "display/KeysInfo.h"
#include "display/Text.h"

namespace {

// The strip's fixed parts: its picture, whose lines part it into cells of 180 (BACK, then energy,
// single hints, triple hints and time boosters, then the gem and key counters one over the
// other), the four icons, separators on three of the lines, and BACK. A counted cell holds its
// icon and, right of it, its label over its count.
const char* kLayout = R"(<data>
  <asset type="bd" name="panelBg" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="energyIcon" pX="190" pY="24" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="hintIcon" pX="370" pY="24" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="hintIcon2" pX="547" pY="24" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="timeIcon" pX="730" pY="24" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="358" pY="26" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="538" pY="26" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="718" pY="26" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco_small" btnName="onPanelBack" windowToDestroy="1" adjustPos="0"
         pX="7" pY="32" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="BACK" textName="textBtn" font="_FrizQuadrataBold" size="22" color="0xFFFFCC" align="left"
             width="1" pX="0" pY="5"/>
  </asset>
</data>)";

constexpr uint32_t kTextColour = 0xFFFFCC;
// The four counted cells start here, one every kCell; the gem and key counters share the last.
constexpr double kFirstCell = 182, kCell = 180, kLastCell = 902;
// Within a counted cell: the label, then the count under it, right of the icon.
constexpr double kTextX = 62, kTextRoom = kCell - 2 - kTextX - 6, kLabelY = 18, kCounterY = 42;
constexpr unsigned kLabelSize = 20, kSmallestLabel = 12, kCounterSize = 24;
// The gem counter over the key counter, in the last cell.
constexpr double kWidgetX = 6, kGemsY = 10, kKeysY = 50;

double cellX(int cell) { return kFirstCell + kCell * cell; }

}  // namespace

void ShopPanel::createXml() {
    _xmlA = kLayout;
}

void ShopPanel::init() {
    BasePanel::init();
    const auto& info = GameManager::instance().gameInfo();
    const char* const labels[] = {"Energy:", "Hints:", "Hints:", "Time:"};
    for (int cell = 0; cell < 4; ++cell) _labels.push_back(label(labels[cell], cellX(cell)));
    _energyTxt = counter(info ? info->energy() : 0, CustomEvents::CHANGE_ENERGY_TEXT, cellX(0));
    _hintsTxt = counter(info ? info->singleHint() : 0, CustomEvents::CHANGE_SINGLE_HINT_TEXT, cellX(1));
    _hints2Text = counter(info ? info->multiHint() : 0, CustomEvents::CHANGE_MULTI_HINT_TEXT, cellX(2));
    _timePackTxt = counter(info ? info->timePack() : 0, CustomEvents::CHANGE_TIME_TEXT, cellX(3));
    _keysInfo = platform::make<KeysInfo>();
    _keysInfo->setPosition(kLastCell + kWidgetX, kKeysY);
    addChild(_keysInfo);
    _gemsInfo = platform::make<GemsInfo>();
    _gemsInfo->setPosition(kLastCell + kWidgetX, kGemsY);
    addChild(_gemsInfo);
    followEnergy();
}

// In the player's language, on one line: a long word takes a smaller size to stay in its cell.
std::shared_ptr<Text> ShopPanel::label(const std::string& text, double cellStart) {
    std::shared_ptr<Text> made;
    for (unsigned size = kLabelSize; size >= kSmallestLabel; --size) {
        made = platform::make<Text>(text, "_FrizQuadrata", size, 1, kTextColour, "left");
        if (made->textWidth() <= kTextRoom) break;
    }
    made->setPosition(cellStart + kTextX, kLabelY);
    addChild(made);
    return made;
}

std::shared_ptr<DynamicText> ShopPanel::counter(uint32_t count, const std::string& event, double cellStart) {
    auto text = platform::make<DynamicText>("x" + std::to_string(count), "_FrizQuadrataBold", kCounterSize,
                                            static_cast<unsigned>(kTextRoom), kTextColour, "left", true, false,
                                            platform::FilterList{}, "x", event, false);
    text->setPosition(cellStart + kTextX, kCounterY);
    addChild(text);
    return text;
}

void ShopPanel::animEnergy(const CustomEvents*) {
    pulse(_energyIcon);
}

void ShopPanel::destroy() {
    if (destroyed()) return;
    for (const auto& text : {_energyTxt, _hintsTxt, _hints2Text, _timePackTxt}) {
        if (text) text->destroy();
    }
    if (_keysInfo) _keysInfo->destroy();
    if (_gemsInfo) _gemsInfo->destroy();
    BasePanel::destroy();
}
