#pragma once
#include "HO/HoRoomScene.h"

// Room 10, the curio room, seen through the torch.
class SceneHO_10_hide final : public HoRoomScene<SpyGlassHoScenes, 10> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_10_hide() override;
};
