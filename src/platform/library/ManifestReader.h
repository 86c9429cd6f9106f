#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/library/SymbolDefinition.h"

namespace platform {

// Reads a library manifest: a JSON object whose "symbols" array holds one object per symbol:
//   {"name": "apple", "kind": "picture", "width": 64, "height": 58, "source": "items/apple.png"}
//   kind "clip": "frames" (>= 1), optional "loop" (default true);
//   kind "button": "states": {"up": ..., "over": ..., "down": ..., "hit": ...} ("up" required);
//   kind "container": "parts": [{"symbol": ..., "x": 0, "y": 0, "name": ...}];
//   kinds "sound" and "font": "source" required, no size.
// Pictures need a positive size; other sizes are optional. Unknown keys are ignored. An entry
// that breaks these rules is logged and left out; a file that is not such an object gives nothing.
class ManifestReader {
public:
    static std::optional<std::vector<SymbolDefinition>> read(std::string_view json, std::string_view origin);
};

}  // namespace platform
