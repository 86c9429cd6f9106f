#pragma once
#include "display/MessageTextScreen.h"

// The choice between the story in the normal or the casual difficulty, and the way back to the
// menu. Its buttons go to the menu controller through the bus; the controller switch that
// follows takes the screen away, so no button closes it and the open-window registry leaves it.
class GameModeScreen : public MessageTextScreen {
public:
    explicit GameModeScreen(bool timer = false, bool clickThis = false);

protected:
    void createXml() override;
};
