#pragma once
#include "HO/HoRoomScene.h"

// Room 5, the greenhouse, in the open.
class SceneHO_5 final : public HoRoomScene<BaseHO, 5> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_5() override;
};
