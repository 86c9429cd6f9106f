#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 1.
class Memory_1 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_1() override;

protected:
    void prepareXml() override;
};
