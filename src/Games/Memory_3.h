#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 3.
class Memory_3 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_3() override;

protected:
    void prepareXml() override;
};
