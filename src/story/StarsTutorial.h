#pragma once
#include "display/IMessageTextScreen.h"
#include "display/MessageTextScreen.h"

// What the stars of a mission are for. Opened with a press anywhere closing it: on OK or
// elsewhere, it closes once.
class StarsTutorial : public MessageTextScreen, public IMessageTextScreen {
public:
    explicit StarsTutorial(bool timer = false, bool clickThis = false);

protected:
    void createXml() override;
};
