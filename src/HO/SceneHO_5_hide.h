#pragma once
#include "HO/HoRoomScene.h"

// Room 5, the greenhouse, seen through the torch.
class SceneHO_5_hide final : public HoRoomScene<SpyGlassHoScenes, 5> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_5_hide() override;
};
