#pragma once
#include <string>

namespace platform {

// The form a name that data gives for a file must have to stay inside the folder it is looked up
// in: relative, '/'-separated, no ".." part, no drive or scheme, no NUL. The game's assets and the
// art generator's manifest follow the same rule.
class AssetNames {
public:
    static bool isConfined(const std::string& name);
};

}  // namespace platform
