#pragma once
#include "HO/HoRoomScene.h"

// Room 1, the kitchen, seen through the torch; snow falls over it.
class SceneHO_1_hide final : public HoRoomScene<SpyGlassHoScenes, 1> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_1_hide() override;
};
