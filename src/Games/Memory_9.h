#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 9.
class Memory_9 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_9() override;

protected:
    void prepareXml() override;
};
