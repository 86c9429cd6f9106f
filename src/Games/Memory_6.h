#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 6.
class Memory_6 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_6() override;

protected:
    void prepareXml() override;
};
