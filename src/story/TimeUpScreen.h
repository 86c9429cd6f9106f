#pragma once
#include "story/BaseResultScreen.h"

// The window over a play whose time ran out: "You lose", "Time out!", the played picture, REPLAY,
// OK, and the mission panel, whose NEXT never leads on from here.
class TimeUpScreen : public BaseResultScreen {
public:
    explicit TimeUpScreen(bool timer = false, bool clickThis = false);
    void init() override;

protected:
    void createXml() override;
};
