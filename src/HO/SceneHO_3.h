#pragma once
#include "HO/HoRoomScene.h"

// Room 3, the attic, in the open, under the rain.
// The room has no torch-lit twin: the story's name for one makes this class.
class SceneHO_3 final : public HoRoomScene<BaseHO, 3> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_3() override;
};
