#pragma once
#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

// Asks before an unfinished mission is left for the main menu: YES goes ("onMenu"), NO only
// closes the window.
class AreYouSure : public MessageTextScreen, public IMessageTextScreen {
public:
    explicit AreYouSure(bool timer = false, bool clickThis = false);

protected:
    void createXml() override;
};
