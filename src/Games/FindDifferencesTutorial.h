#pragma once
#include "hoengine/TutorialPage.h"

// The page that explains the find-the-differences game; only its OK closes it.
class FindDifferencesTutorial : public TutorialPage {
public:
    FindDifferencesTutorial();

protected:
    void createXml() override;
};
