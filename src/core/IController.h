#pragma once
#include "core/GameConf.h"

// The controller contract: one controller runs the game at a time.
class IController {
public:
    virtual ~IController() = default;
    virtual void destroy() = 0;
    virtual GameConf& gameConf() = 0;
};
