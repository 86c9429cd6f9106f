#pragma once
#include "HO/HoRoomScene.h"

// Room 4, the cabin, in the open, with its snow.
class SceneHO_4 final : public HoRoomScene<BaseHO, 4> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_4() override;
};
