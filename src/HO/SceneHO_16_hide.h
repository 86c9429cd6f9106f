#pragma once
#include "HO/HoRoomScene.h"

// Room 16, the island bungalow, seen through the torch.
class SceneHO_16_hide final : public HoRoomScene<SpyGlassHoScenes, 16> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_16_hide() override;
};
