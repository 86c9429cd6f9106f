#pragma once
#include "hoengine/TutorialPage.h"

// The page that explains the swap puzzle; only its OK closes it.
class PuzzleTutorial : public TutorialPage {
public:
    PuzzleTutorial();
};
