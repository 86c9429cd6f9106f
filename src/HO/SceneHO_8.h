#pragma once
#include "HO/HoRoomScene.h"

// Room 8, the veranda, in the open, under the rain.
class SceneHO_8 final : public HoRoomScene<BaseHO, 8> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_8() override;
};
