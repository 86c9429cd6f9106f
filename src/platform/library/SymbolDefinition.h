#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SymbolKind { Picture, Clip, Container, Button, Sound, Font };

// "picture", "clip", "container", "button", "sound", "font".
const char* symbolKindName(SymbolKind kind);
std::optional<SymbolKind> symbolKindFromName(std::string_view name);

// A child of a container symbol: another symbol placed at x, y under a name.
struct SymbolPart {
    std::string symbol;
    double x = 0;
    double y = 0;
    std::string name;
};

// One entry of the art library. Sizes are in design pixels; the game's rules read them, so a
// picture always has one, even with no pixels behind it.
struct SymbolDefinition {
    std::string name;
    SymbolKind kind = SymbolKind::Picture;
    int width = 0;
    int height = 0;
    // Clips: frames, and whether the clip starts again after its last frame or stops there.
    int frameCount = 1;
    bool loop = true;
    // Where the pixels (or the sound or font file) come from; the back end reads it.
    std::string source;
    // Buttons: the symbols of the up, over, down and hit states (empty: none).
    std::string upState, overState, downState, hitState;
    // Containers: their parts, bottom first.
    std::vector<SymbolPart> parts;

    bool isDisplay() const { return kind != SymbolKind::Sound && kind != SymbolKind::Font; }
};

}  // namespace platform
