#pragma once
#include "hoengine/TutorialPage.h"

// The rules of the pair memory game, shown before its deal in the first missions; its OK closes
// it.
class ClassicMemoCardTutorial : public TutorialPage {
public:
    ClassicMemoCardTutorial();

protected:
    void createXml() override;
};
