/*
 * Forwards both flags with this page's fixed strings to TutorialPage.
 */
#include "hoengine/GemsKeysTutorial.h"

GemsKeysTutorial::GemsKeysTutorial(bool timer, bool clickThis)
    : TutorialPage(timer, clickThis, "Gems and Keys", "tut_gems_keys", "tut_gemsKeysIco") {
    name = "GemsKeysTutorial";
}
