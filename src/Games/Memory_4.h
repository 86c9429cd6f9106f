#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 4.
class Memory_4 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_4() override;

protected:
    void prepareXml() override;
};
