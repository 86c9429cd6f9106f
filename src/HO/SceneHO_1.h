#pragma once
#include "HO/HoRoomScene.h"

// Room 1, the kitchen, in the open; snow falls over it.
class SceneHO_1 final : public HoRoomScene<BaseHO, 1> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_1() override;
};
