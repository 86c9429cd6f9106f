#pragma once
#include "HO/HoRoomScene.h"

// Room 14, the post office, in the open.
class SceneHO_14 final : public HoRoomScene<BaseHO, 14> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_14() override;
};
