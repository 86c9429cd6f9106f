#pragma once
#include "Games/BaseMemory.h"

// Card memory on the objects of room 7.
class Memory_7 final : public BaseMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~Memory_7() override;

protected:
    void prepareXml() override;
};
