#pragma once
#include "display/IDestroyable.h"

// What a controller needs of the screen it shows: teardown, and a chance for a won scene to
// record its best stars in the picture slot it was played from.
class IScene : public virtual IDestroyable {
public:
    virtual void checkStarsInButton(unsigned sceneNum) = 0;
};
