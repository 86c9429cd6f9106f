#pragma once
#include "HO/HoRoomScene.h"

// Room 2, the tower room, seen through the torch.
class SceneHO_2_hide final : public HoRoomScene<SpyGlassHoScenes, 2> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_2_hide() override;
};
