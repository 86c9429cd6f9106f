#pragma once
#include "display/BaseScene.h"

// The main menu: the rainy house behind the photograph, PLAY "0", CREDITS "2", QUIT "4", and two
// buttons to the store page of the studio's other game ("toDuskmoor", the icon, and "duskmoor",
// the titled plate). Its buttons report to the controller through BUTTON_CLICKED.
class Menu : public BaseScene {
public:
    Menu();
    void init() override;

    // The menu's large pictures, read ahead while the splash plays: decoded all at once, they
    // would make the menu's first frame a long one.
    static const std::vector<std::string>& largePictures();

protected:
    void graphicsAdded() override;
    // Plain clickable symbols go to the bus as the buttons do.
    void btnClick(platform::MouseEvent& click) override;

private:
    void startRain();
    void addDuskmoorButton();
    void addSavesOffLine();
};
