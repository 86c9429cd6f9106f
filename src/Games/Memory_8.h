#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 8.
class Memory_8 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_8() override;

protected:
    void prepareXml() override;
};
