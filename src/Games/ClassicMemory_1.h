#pragma once
#include "Games/BaseClassicMemory.h"

// Pair memory on the objects of the attic and its neighbours, in a wooden frame.
class ClassicMemory_1 final : public BaseClassicMemory {
public:
    // Out of line, so that a use of the class links its registration by name.
    ~ClassicMemory_1() override;

protected:
    void prepareXml() override;
};
