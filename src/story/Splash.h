#pragma once
#include "display/BaseScene.h"

// The studio's opening clip, shown once at start-up before the main menu. Its owner fades it out
// and tears it down; the screen itself takes no taps.
class Splash : public BaseScene {
public:
    Splash();
    void init() override;
};
