#pragma once
#include "hoengine/TutorialPage.h"

// The rules of the card memory game, shown before its first deal in the first mission; its OK
// closes it.
class MemoCardTutorial : public TutorialPage {
public:
    MemoCardTutorial();
};
