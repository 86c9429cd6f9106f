#pragma once
#include "HO/HoRoomScene.h"

// Room 7, the cellar, seen through the torch.
class SceneHO_7_hide final : public HoRoomScene<SpyGlassHoScenes, 7> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_7_hide() override;
};
