#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 5.
class Memory_5 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_5() override;

protected:
    void prepareXml() override;
};
