#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 2.
class Memory_2 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_2() override;

protected:
    void prepareXml() override;
};
