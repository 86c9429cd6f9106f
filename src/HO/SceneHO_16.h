#pragma once
#include "HO/HoRoomScene.h"

// Room 16, the island bungalow, in the open.
class SceneHO_16 final : public HoRoomScene<BaseHO, 16> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_16() override;
};
