#pragma once
#include "display/MessageTextScreen.h"

// Before the endless match-three game: a new game (its count of plays starts again) or the saved
// one. Both buttons go to the menu controller through the bus, whose switch to the match-three
// controller takes the window away.
class ContinueNewGameScreen : public MessageTextScreen {
public:
    explicit ContinueNewGameScreen(bool timer = false, bool clickThis = false);

protected:
    void createXml() override;
};
