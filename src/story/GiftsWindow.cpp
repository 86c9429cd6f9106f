/*
 * Draws one of the gifts in a fixed table, credits it to the player's record and shows the
 * matching pack and text. All of this happens in init, so opening the window is what gives the
 * gift, and OK just closes it. The table ties each text identifier to a picture name from the
 * layout and to a function that raises one counter.
 */
#include "story/GiftsWindow.h"

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/Text.h"

namespace {
// The three packs share one position and start at alpha 0; init raises the drawn one to 1. Their
// names must match the picture column of kGiftTable.
const char* const kLayout = R"(<data>
  <asset type="bd" name="dialog_deco_bg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="paper" pX="98" pY="70" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="gift_big" pX="180" pY="170" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="title" info="mes_15" font="_FrizQuadrata" size="34" color="0x352F24" align="center" width="524" pX="250" pY="88" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" pX="332" pY="140" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="lineSilver" bdName="lineSilver2" pX="420" pY="370" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="txt" name="mes_105" info="mes_105" font="_FrizQuadrata" size="24" color="0x352F24" align="left" width="200" pX="400" pY="180" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="energyPack" pX="400" pY="262" sX="1" sY="1" alpha="0" rot="0"/>
  <asset type="bd" name="hintPack" pX="400" pY="262" sX="1" sY="1" alpha="0" rot="0"/>
  <asset type="bd" name="timePack" pX="400" pY="262" sX="1" sY="1" alpha="0" rot="0"/>
  <asset type="main_btn" name="butt_small" btnName="okBtn" adjustPos="0" windowToDestroy="1" pX="442" pY="410" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="OK" textName="textBtn" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="0"/>
  </asset>
</data>)";

constexpr double kInfoX = 620;
constexpr double kInfoY = 200;
constexpr unsigned kInfoWidth = 185;
constexpr uint32_t kInk = 0x352F24;

// Dereferences the record, so the game manager must already hold one when a gift is granted.
GameInfo& record() { return *GameManager::instance().gameInfo(); }

// The row order is the gift number: _gift 1 is the first row, 10 the last. Counters are widened to
// 64 bits before the addition, so the sum does not wrap in a narrower type.
const GiftsWindow::Gift kGiftTable[GiftsWindow::kGifts] = {
    {"gwe1", "energyPack", [] { record().setEnergy(int64_t(record().energy()) + 10); }},
    {"gwe2", "energyPack", [] { record().setEnergy(int64_t(record().energy()) + 20); }},
    {"gwe3", "energyPack", [] { record().setEnergy(int64_t(record().energy()) + 30); }},
    {"gwe4", "energyPack", [] { record().setEnergy(int64_t(record().energy()) + 40); }},
    {"gwe5", "energyPack", [] { record().setEnergy(int64_t(record().energy()) + 50); }},
    {"gwsh1", "hintPack", [] { record().setSingleHint(int64_t(record().singleHint()) + 2); }},
    {"gwsh2", "hintPack", [] { record().setSingleHint(int64_t(record().singleHint()) + 4); }},
    {"gwmh1", "hintPack", [] { record().setMultiHint(int64_t(record().multiHint()) + 2); }},
    {"gwmh2", "hintPack", [] { record().setMultiHint(int64_t(record().multiHint()) + 4); }},
    {"gwtp", "timePack", [] { record().setTimePack(int64_t(record().timePack()) + 4); }},
};
}  // namespace

const GiftsWindow::Gift* GiftsWindow::gifts() { return kGiftTable; }

GiftsWindow::GiftsWindow(bool timer, bool clickThis) : MessageTextScreen(timer, clickThis) { name = "GiftsWindow"; }

void GiftsWindow::createXml() { _xmlA = kLayout; }

void GiftsWindow::init() {
    MessageTextScreen::init();
    const int32_t drawn = Constants::getRandom(1, kGifts);
    // Keeps the number within 1 to 10 whatever the draw returns, since it indexes the table next:
    // 0 would become 1 and 11 would become 10.
    _gift = drawn < 1 ? 1 : drawn > int32_t(kGifts) ? kGifts : unsigned(drawn);
    const Gift& gift = kGiftTable[_gift - 1];
    // Through the setters, so every counter on screen follows; gifts may lift energy past 100.
    gift.grant();
    _infoText = platform::make<Text>(gift.info, "_FrizQuadrataBold", 22, kInfoWidth, kInk, "left", true);
    _infoText->name = "info";
    _infoText->setPosition(kInfoX, kInfoY);
    addChild(_infoText);
    // The gift is already granted here, so a picture name absent from the layout costs the player
    // just the image.
    if (auto pack = _graphDic.find(gift.picture); pack != _graphDic.end()) pack->second->setAlpha(1);
}
