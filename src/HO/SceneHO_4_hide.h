#pragma once
#include "HO/HoRoomScene.h"

// Room 4, the cabin, seen through the torch, with its snow.
class SceneHO_4_hide final : public HoRoomScene<SpyGlassHoScenes, 4> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_4_hide() override;
};
