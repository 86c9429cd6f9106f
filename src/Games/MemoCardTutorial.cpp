/*
 * Only passes fixed settings to the shared tutorial page.
 */
#include "Games/MemoCardTutorial.h"

MemoCardTutorial::MemoCardTutorial() : TutorialPage(false, false, "Memory", "mes_29", "tut_memoCard") {
    name = "MemoCardTutorial";
}
