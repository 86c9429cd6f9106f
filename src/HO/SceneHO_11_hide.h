#pragma once
#include "HO/HoRoomScene.h"

// Room 11, the workshop, seen through the torch.
class SceneHO_11_hide final : public HoRoomScene<SpyGlassHoScenes, 11> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_11_hide() override;
};
