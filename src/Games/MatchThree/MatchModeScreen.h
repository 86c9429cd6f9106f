#pragma once
#include "display/MessageTextScreen.h"

// The win window of the endless match-three mode: "You Win", Menu, Next and the more-games
// button. Its buttons act through the bus; the controller closes it.
class MatchModeScreen : public MessageTextScreen {
public:
    explicit MatchModeScreen(bool timer = false, bool clickThis = false);

protected:
    void createXml() override;
};
