#pragma once
#include "HO/HoRoomScene.h"

// Room 11, the workshop, in the open.
class SceneHO_11 final : public HoRoomScene<BaseHO, 11> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_11() override;
};
