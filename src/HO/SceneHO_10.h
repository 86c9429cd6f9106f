#pragma once
#include "HO/HoRoomScene.h"

// Room 10, the curio room, in the open.
class SceneHO_10 final : public HoRoomScene<BaseHO, 10> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_10() override;
};
