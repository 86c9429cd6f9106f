#pragma once
#include "hoengine/TutorialPage.h"

// The tutorial page on gems: found in the rooms, they add points and turn into the keys that
// open the doors of the big map.
class GemsKeysTutorial : public TutorialPage {
public:
    explicit GemsKeysTutorial(bool timer = false, bool clickThis = false);
};
