/*
 * Forwards both flags with this page's fixed strings to TutorialPage.
 */
#include "hoengine/HintTutorial.h"

HintTutorial::HintTutorial(bool timer, bool clickThis)
    : TutorialPage(timer, clickThis, "Hints", "mes_32", "tut_hintsIco") {
    name = "HintTutorial";
}
