/*
 * Supplies the layout document of one pair memory table and makes the class known by name. The
 * document is an XML literal that holds two pictures, the faces a card may show and the Skip
 * button. prepareXml() hands it to the base class, which holds the play itself. Nothing is parsed
 * here, so a slip in the literal gets past the compiler.
 */
#include "Games/ClassicMemory_1.h"

#include "platform/core/ClassRegistry.h"

namespace {
// Its constructor does the registering, as part of static initialisation; nothing refers to the
// object afterwards, so it looks unused but must stay. The string is the key a caller has to give,
// letter for letter.
const platform::RegisterClass<ClassicMemory_1> kRegistered("Games.ClassicMemory_1");

// Eighteen faces for fifteen pairs, so that the draw changes the table from play to play.
const char* const kLayout = R"(<data>
  <asset type="bd" name="memoryBg" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="wood" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="hammer_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="kettle_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="robot_item_2_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="globe_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="guitar_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="car_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="padlock_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="airplane_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="angel_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="balloon_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="books_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="pumpkin_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="mask_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="bat_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="fish_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="bird_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="gramophone_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="m" name="chair_item_3_hud" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="button_bg" btnName="on_skip_memory" pX="795" pY="548" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="Skip" size="22" color="0xFFFFCC" width="1" font="_FrizQuadrataBold" align="center" pX="0" pY="15"/>
  </asset>
</data>)";
}  // namespace

// Adds no clean-up of its own; what counts is that the definition stands in the same file as
// kRegistered.
ClassicMemory_1::~ClassicMemory_1() = default;

// Assigns the whole document and does not append, so a repeated call leaves the same layout.
void ClassicMemory_1::prepareXml() {
    _xmlA = kLayout;
}
