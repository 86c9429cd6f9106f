#pragma once
#include "hoengine/TutorialPage.h"

// The tutorial page on the single and triple hints.
class HintTutorial : public TutorialPage {
public:
    explicit HintTutorial(bool timer = false, bool clickThis = false);
};
