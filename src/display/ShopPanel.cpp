#include "display/ShopPanel.h"

#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/DynamicText.h"
#include "display/GemsInfo.h"
#include "display/KeysInfo.h"

namespace {

// The strip's fixed parts: its picture, the four icons and their separators, the labels (the two
// hint labels share a name) and BACK.
const char* kLayout = R"(<data>
  <asset type="bd" name="panelBg" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="energyIcon" pX="170" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="hintIcon" pX="378" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="hintIcon2" pX="583" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="timeIcon" pX="791" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="361" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="569" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="separatorIcon" pX="773" pY="28" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt1" info="Energy:" font="_FrizQuadrata" size="24" color="0xFFFFCC" align="left" width="1"
         pX="213" pY="37" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt2" info="Hints:" font="_FrizQuadrata" size="24" color="0xFFFFCC" align="left" width="1"
         pX="427" pY="37" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt2" info="Hints:" font="_FrizQuadrata" size="24" color="0xFFFFCC" align="left" width="1"
         pX="635" pY="37" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="txt3" info="Time:" font="_FrizQuadrata" size="24" color="0xFFFFCC" align="left" width="1"
         pX="841" pY="37" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco_small" btnName="onPanelBack" windowToDestroy="1" adjustPos="0"
         pX="7" pY="32" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="BACK" textName="textBtn" font="_FrizQuadrataBold" size="22" color="0xFFFFCC" align="left"
             width="1" pX="0" pY="5"/>
  </asset>
</data>)";

constexpr uint32_t kCounterColour = 0xFFFFCC;
constexpr double kCounterY = 37;

}  // namespace

void ShopPanel::createXml() {
    _xmlA = kLayout;
}

void ShopPanel::init() {
    BasePanel::init();
    const auto& info = GameManager::instance().gameInfo();
    _energyTxt = counter(info ? info->energy() : 0, CustomEvents::CHANGE_ENERGY_TEXT, 306);
    _hintsTxt = counter(info ? info->singleHint() : 0, CustomEvents::CHANGE_SINGLE_HINT_TEXT, 514);
    _hints2Text = counter(info ? info->multiHint() : 0, CustomEvents::CHANGE_MULTI_HINT_TEXT, 719);
    _timePackTxt = counter(info ? info->timePack() : 0, CustomEvents::CHANGE_TIME_TEXT, 951);
    _keysInfo = platform::make<KeysInfo>();
    _keysInfo->setPosition(845, 0);
    addChild(_keysInfo);
    _gemsInfo = platform::make<GemsInfo>();
    _gemsInfo->setPosition(675, 0);
    addChild(_gemsInfo);
    followEnergy();
}

std::shared_ptr<DynamicText> ShopPanel::counter(uint32_t count, const std::string& event, double x) {
    auto text =
        platform::make<DynamicText>("x" + std::to_string(count), "_FrizQuadrataBold", 24, 56, kCounterColour,
                                    "right", true, false, platform::FilterList{}, "x", event, false);
    text->setPosition(x, kCounterY);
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
