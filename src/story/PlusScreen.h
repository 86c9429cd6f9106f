#pragma once
#include <cstdint>

#include "display/BaseScene.h"

// Two pages of information: the first tap uncovers the lower page, the second has the menu
// controller lay a main menu (without the newsletter) over the screen.
class PlusScreen : public BaseScene {
public:
    PlusScreen();
    void init() override;

    uint32_t count = 0;

private:
    void onTap(platform::MouseEvent& e);
};
