#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 10.
class Memory_10 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_10() override;

protected:
    void prepareXml() override;
};
