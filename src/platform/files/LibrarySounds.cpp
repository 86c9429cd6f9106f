/*
 * Builds a lookup that turns a sound's name into the path of its file, going through the library's
 * definition and the assets folder at each call.
 */
#include "platform/files/LibrarySounds.h"

#include "platform/library/Library.h"

namespace platform {

std::function<std::string(const std::string& sound)> librarySounds(const Library& library,
                                                                   std::shared_ptr<const AssetFiles> assets,
                                                                   std::string folder) {
    // The library is held by reference and must outlive the returned function; the assets are
    // shared, so the function keeps them alive itself.
    return [&library, assets = std::move(assets), folder = std::move(folder)](const std::string& sound) {
        const SymbolDefinition* definition = library.getDefinition(sound);
        if (!assets || !definition || definition->kind != SymbolKind::Sound || definition->source.empty())
            return std::string();
        const auto file =
            assets->resolve(folder.empty() ? definition->source : folder + "/" + definition->source);
        return file ? file->string() : std::string();
    };
}

}  // namespace platform
