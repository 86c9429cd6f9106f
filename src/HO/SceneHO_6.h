#pragma once
#include "HO/HoRoomScene.h"

// Room 6, the tent, in the open.
// The room has no torch-lit twin: the story's name for one makes this class.
class SceneHO_6 final : public HoRoomScene<BaseHO, 6> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_6() override;
};
