/*
 * Maps symbol kinds to their manifest words and back by searching one table, so both directions
 * agree; a new kind needs a row there.
 */
#include "platform/library/SymbolDefinition.h"

namespace platform {

namespace {
struct KindName {
    SymbolKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {{SymbolKind::Picture, "picture"}, {SymbolKind::Clip, "clip"},
                                   {SymbolKind::Container, "container"}, {SymbolKind::Button, "button"},
                                   {SymbolKind::Sound, "sound"},         {SymbolKind::Font, "font"}};
}  // namespace

const char* symbolKindName(SymbolKind kind) {
    for (const auto& k : kKindNames) {
        if (k.kind == kind) return k.name;
    }
    return "?";
}

std::optional<SymbolKind> symbolKindFromName(std::string_view name) {
    // The match is exact and case-sensitive: "clip" is found, "Clip" gives nothing.
    for (const auto& k : kKindNames) {
        if (name == k.name) return k.kind;
    }
    return std::nullopt;
}

}  // namespace platform
