#pragma once
#include "HO/HoRoomScene.h"

// Room 2, the tower room, in the open.
class SceneHO_2 final : public HoRoomScene<BaseHO, 2> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_2() override;
};
