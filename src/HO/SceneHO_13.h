#pragma once
#include "HO/HoRoomScene.h"

// Room 13, the parlour, in the open.
class SceneHO_13 final : public HoRoomScene<BaseHO, 13> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_13() override;
};
