#pragma once
#include "HO/HoRoomScene.h"

// Room 15, the circus dressing room, in the open.
class SceneHO_15 final : public HoRoomScene<BaseHO, 15> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_15() override;
};
