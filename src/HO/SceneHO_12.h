#pragma once
#include "HO/HoRoomScene.h"

// Room 12, the playroom, in the open.
class SceneHO_12 final : public HoRoomScene<BaseHO, 12> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_12() override;
};
