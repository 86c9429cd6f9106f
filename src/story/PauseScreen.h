#pragma once
#include "core/IPauseScreen.h"
#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

// The window over a play left while it ran: RESUME goes on where it stopped, MAP goes back to the
// mission map and MENU to the main menu. The game manager opens it by name.
class PauseScreen : public MessageTextScreen, public IMessageTextScreen, public IPauseScreen {
public:
    explicit PauseScreen(bool timer = false, bool clickThis = false);

protected:
    void createXml() override;
};
