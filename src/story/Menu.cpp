/*
 * Builds the main menu from a fixed layout and adds what the layout doesn't hold: rain, the saves
 * line and a titled plate. The constructor supplies the layout, init builds the scene from it, and
 * graphicsAdded puts the extras on top in a set order. The menu acts on no press itself: btnClick
 * passes the pressed object on to the event bus, where listeners can tell it by its name.
 */
#include "story/Menu.h"

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "display/Button.h"
#include "display/RainManager.h"
#include "display/SavesOffLine.h"
#include "platform/core/Log.h"

namespace {
// Backgrounds are 1024 x 768 and sit 84 px up, so the 600-px stage shows their middle.
const char* const kLayout = R"(<data>
  <asset type="bd" name="menu_bg_1" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="menu_bg_2" pX="-49" pY="-3" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="menu_bg_3" pX="0" pY="-84" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="bd" name="fotoMenu" pX="606" pY="69" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="main_btn" name="btn_deco" btnName="4" adjustPos="0" windowToDestroy="0" pX="62" pY="510" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="QUIT" textName="textBtn" size="22" color="0xFFFFCC" width="200" font="_FrizQuadrataBold" align="center" pX="10" pY="14"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="2" adjustPos="0" windowToDestroy="0" pX="62" pY="447" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="CREDITS" textName="textBtn" size="22" color="0xFFFFCC" width="200" font="_FrizQuadrataBold" align="center" pX="10" pY="14"/>
  </asset>
  <asset type="main_btn" name="btn_deco" btnName="0" adjustPos="0" windowToDestroy="0" pX="62" pY="274" sX="1" sY="1" alpha="1" rot="0">
    <btnText text="PLAY" textName="textBtn" size="24" color="0xFFFFCC" width="200" font="_FrizQuadrataBold" align="center" pX="10" pY="14"/>
  </asset>
  <asset type="main_btn" name="ico_duskmoor" btnName="toDuskmoor" adjustPos="0" windowToDestroy="0" pX="446" pY="456" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

// Same colour as the button labels in the layout, for the plate that is made in code.
constexpr uint32_t kLabelColour = 0xFFFFCC;
// The line that says saves are off: along the foot of the stage, right of the buttons.
constexpr unsigned kSavesOffWidth = 700;
// Ends at x 300 + 700 = 1000, within the 1024 px of the backgrounds, and starts 28 px above the
// foot of the 600-px stage.
constexpr double kSavesOffX = 300, kSavesOffY = 572;
}  // namespace

// The names must match the "bd" assets of kLayout, or the wrong pictures are read ahead. The list
// is made at the first call and lives on, so the reference stays valid.
const std::vector<std::string>& Menu::largePictures() {
    static const std::vector<std::string> names{"menu_bg_1", "menu_bg_2", "menu_bg_3", "fotoMenu"};
    return names;
}

Menu::Menu() {
    name = "Menu";
    _xmlA = kLayout;
}

// The layout is already in _xmlA from the constructor when createScene needs it.
void Menu::init() {
    BaseScene::init();
    createScene();
}

void Menu::graphicsAdded() {
    startRain();
    addSavesOffLine();
    // Over everything, the rain included.
    addDuskmoorButton();
}

// Entered in _graphDic under its own name, like the plate, so that it can be looked up as a layout
// asset is.
void Menu::addSavesOffLine() {
    auto line = platform::make<SavesOffLine>(kSavesOffWidth);
    line->setPosition(kSavesOffX, kSavesOffY);
    addChild(line);
    _graphDic[line->name] = line;
}

void Menu::startRain() {
    // Over the menu; it stops by itself, drops and all, when the menu leaves the stage.
    RainManager::instance()->initRain(self<Menu>());
}

// The plate is optional: without its picture the menu still opens, and the icon from the layout
// remains as the other way to the same game.
void Menu::addDuskmoorButton() {
    auto picture = library().pixels("games_bg");
    if (!picture) {
        platform::log("Menu: no library picture \"games_bg\"; the title plate is left out");
        return;
    }
    auto button = platform::make<Button>(std::move(picture), false);
    button->name = "duskmoor";
    // The counterpart of windowToDestroy="0" on the layout's buttons.
    button->setWindowToDestroy(false);
    // A game's title and its call keep the case they are written in.
    button->_textToChangeInLanguageData = false;
    // Two lines on one plate, both from x 10 and 389 wide; the call sits 47 px below the title.
    button->addText("Duskmoor", "duskmoor1", 42, kLabelColour, 389, 0, "_TimesBd", "left", 10, 14);
    button->addText("zobacz", "duskmoor2", 30, kLabelColour, 389, 0, "_TimesBd", "left", 10, 61);
    // Same height as the "toDuskmoor" icon and 133 px to its right, so the two read as one row.
    button->setPosition(579, 456);
    addChild(button);
    _graphDic[button->name] = button;
}

// The bus gets a shared pointer, which keeps the symbol alive while listeners handle the press
// even if one of them takes the menu down. A click with no current object is dropped.
void Menu::btnClick(platform::MouseEvent& click) {
    platform::DisplayObject* symbol = click.currentObject();
    if (!symbol) return;
    EventManager::instance().post(
        CustomEvents::BUTTON_CLICKED,
        std::static_pointer_cast<platform::DisplayObject>(symbol->shared_from_this()));
}
