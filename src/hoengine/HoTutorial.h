#pragma once
#include "hoengine/TutorialPage.h"

// The tutorial page on finding the listed objects.
class HoTutorial : public TutorialPage {
public:
    explicit HoTutorial(bool timer = false, bool clickThis = false);
};
