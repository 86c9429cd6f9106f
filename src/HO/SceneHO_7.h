#pragma once
#include "HO/HoRoomScene.h"

// Room 7, the cellar, in the open.
class SceneHO_7 final : public HoRoomScene<BaseHO, 7> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_7() override;
};
