#pragma once
#include "HO/HoRoomScene.h"

// Room 15, the circus dressing room, seen through the torch.
class SceneHO_15_hide final : public HoRoomScene<SpyGlassHoScenes, 15> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_15_hide() override;
};
