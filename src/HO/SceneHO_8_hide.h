#pragma once
#include "HO/HoRoomScene.h"

// Room 8, the veranda, seen through the torch, with the rain over the cover.
class SceneHO_8_hide final : public HoRoomScene<SpyGlassHoScenes, 8> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_8_hide() override;
};
