#pragma once
#include "HO/HoRoomScene.h"

// Room 17, the castle hall, in the open.
class SceneHO_17 final : public HoRoomScene<BaseHO, 17> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_17() override;
};
