/*
 * Hands fixed texts and a picture name to TutorialPage.
 */
#include "hoengine/HoTutorial.h"

HoTutorial::HoTutorial(bool timer, bool clickThis)
    : TutorialPage(timer, clickThis, "Hidden Object", "mes_27", "tutHoIcon") {
    name = "HoTutorial";
}
