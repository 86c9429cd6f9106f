#pragma once
#include "HO/HoRoomScene.h"

// Room 12, the playroom, seen through the torch.
class SceneHO_12_hide final : public HoRoomScene<SpyGlassHoScenes, 12> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_12_hide() override;
};
