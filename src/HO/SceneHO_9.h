#pragma once
#include "HO/HoRoomScene.h"

// Room 9, the study, in the open.
class SceneHO_9 final : public HoRoomScene<BaseHO, 9> {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~SceneHO_9() override;
};
