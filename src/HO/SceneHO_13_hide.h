#pragma once
#include "HO/HoRoomScene.h"

// Room 13, the parlour, seen through the torch.
class SceneHO_13_hide final : public HoRoomScene<SpyGlassHoScenes, 13> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_13_hide() override;
};
