#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/events/EventSource.h"

namespace platform {
class AssetFiles;
class MainThreadQueue;
class PixelData;
}  // namespace platform

// Reads files that ship with the game from the assets folder: one XML or JSON document, or a list
// of pictures one after another. Results are posted on the loader itself, always on a later step:
// XML_LOADED (std::shared_ptr<pugi::xml_document>), JSON_LOADED (nlohmann::json) and IMGS_LOADED
// (std::vector<std::shared_ptr<platform::PixelData>>, in request order, nullptr for a file that is
// not a picture). A file that cannot be read or parsed posts LOAD_FAILED with its path, so no
// caller waits for ever. One text load and one picture list at a time: a new request replaces the
// one in progress. A loader may be used again from inside the handler of its own event.
class LoadManager : public platform::Object, public platform::EventSource {
public:
    using Pictures = std::vector<std::shared_ptr<platform::PixelData>>;

    // Reads through the running game's assets folder.
    LoadManager();
    explicit LoadManager(std::shared_ptr<platform::AssetFiles> assets);

    void loadXml(const std::string& path);
    void loadJson(const std::string& path);
    // `list` is an array of records, each with the picture's path in "url"; other fields are the
    // caller's own.
    void loadImgsVector(const nlohmann::json& list);
    // Ends every load in progress; the loader posts nothing more.
    void destroy();

private:
    enum class TextKind { Xml, Json };

    void loadText(const std::string& path, TextKind kind);
    void onTextRead(unsigned request, const std::string& path, TextKind kind,
                    std::optional<std::string> text);
    void requestImage();
    void onImageStep(unsigned request);
    void failImages(const std::string& path, const std::string& why);
    void fail(const std::string& path, const std::string& why);
    // Runs `task` on the next step unless this loader is gone by then.
    void later(std::function<void()> task);

    std::shared_ptr<platform::AssetFiles> _assets;
    std::shared_ptr<platform::MainThreadQueue> _queue;
    bool _destroyed = false;
    // Bumped by every request, so only the latest of each kind completes.
    unsigned _textRequest = 0;
    unsigned _imgsRequest = 0;

    nlohmann::json _imgsJsonArr;
    std::size_t _imgsCount = 0;
    Pictures _imgsVector;
};
