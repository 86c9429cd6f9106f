/*
 * Judges a name by its characters alone, without touching the disk.
 */
#include "platform/files/AssetNames.h"

namespace platform {

bool AssetNames::isConfined(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    // The length 3 is given so that the NUL counts as one of the characters looked for.
    if (name.find_first_of(std::string("\\:\0", 3)) != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        const std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only a whole part counts: "a..b/c" passes, "a/../c" does not.
        if (part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace platform
