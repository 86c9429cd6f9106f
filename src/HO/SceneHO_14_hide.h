#pragma once
#include "HO/HoRoomScene.h"

// Room 14, the post office, seen through the torch.
class SceneHO_14_hide final : public HoRoomScene<SpyGlassHoScenes, 14> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_14_hide() override;
};
