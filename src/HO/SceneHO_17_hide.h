#pragma once
#include "HO/HoRoomScene.h"

// Room 17, the castle hall, seen through the torch.
class SceneHO_17_hide final : public HoRoomScene<SpyGlassHoScenes, 17> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_17_hide() override;
};
