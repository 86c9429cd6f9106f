#include "hoengine/PanelGlint.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/library/Library.h"

std::shared_ptr<PanelGlint> PanelGlint::fromLibrary(const std::string& symbol) {
    auto& library = platform::Runtime::current().library();
    const auto* definition = library.getDefinition(symbol);
    if (!definition || definition->kind != platform::SymbolKind::Clip) {
        platform::log("PanelGlint: no clip \"", symbol, "\"");
        return nullptr;
    }
    // Frames are read as the glint shows them, from the library of the run it plays in.
    auto glint = platform::make<PanelGlint>(definition->frameCount, [symbol](int frame) {
        return platform::Runtime::current().library().pixels(symbol, frame);
    });
    glint->loop = definition->loop;
    return glint;
}
