#pragma once
#include "HO/OneLayoutRoomScene.h"

// Room 16, the island bungalow, seen through the torch.
class SceneHO_16_hide final : public OneLayoutRoomScene<SpyGlassHoScenes, 16> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_16_hide() override;
};
