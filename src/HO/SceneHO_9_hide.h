#pragma once
#include "HO/HoRoomScene.h"

// Room 9, the study, seen through the torch.
class SceneHO_9_hide final : public HoRoomScene<SpyGlassHoScenes, 9> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_9_hide() override;
};
