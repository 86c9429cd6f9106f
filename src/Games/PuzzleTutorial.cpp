/*
 * Passes the swap puzzle's own values to the shared tutorial page.
 */
#include "Games/PuzzleTutorial.h"

PuzzleTutorial::PuzzleTutorial() : TutorialPage(false, false, "Puzzle", "mes_28", "tut_puzIcon") {
    name = "PuzzleTutorial";
}
