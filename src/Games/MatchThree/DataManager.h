#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/CustomEvents.h"
#include "platform/core/Object.h"
#include "platform/display/PixelData.h"
#include "platform/events/EventSource.h"

class LoadManager;
namespace platform {
class Sprite;
}

// A picture of the match-three level file with the type it stands for: a gem colour ("red") or a
// special's picture ("arrow").
struct GemGraph {
    std::shared_ptr<const platform::PixelData> graph;
    std::string type;
};

// Holds the match-three level file: it loads the file and the gem and special pictures it names
// behind a black cover, posts INITED on itself when all is in, and then serves the document, the
// pictures by type and random gem colours. A file or picture that cannot be read, or a file whose
// lists do not line up, posts LOAD_FAILED on itself instead (with the reason), after one log line
// and with the cover gone, so a caller can back out.
class DataManager : public platform::Object, public platform::EventSource {
public:
    static inline const std::string kLevelFile = "Json/Scenes.txt";
    static inline const std::string kSingletonError = "Singleton! can`t create another";

    // Throws kSingletonError when this run has one already; use instance().
    DataManager();
    ~DataManager() override;
    static std::shared_ptr<DataManager> instance();

    void init() override {}
    void loadSceneJson(const std::string& address);

    const nlohmann::json& sceneJson() const { return _sceneJson; }
    const std::map<std::string, GemGraph>& gemsGraphics() const { return _gemsGraphics; }
    const std::map<std::string, GemGraph>& specialGraph() const { return _specialGraph; }
    // A uniformly random colour of the file's gem list.
    GemGraph getRandomGem() const;
    // Whether a load runs (its cover is up).
    bool loading() const { return _loadManager != nullptr && _loading; }

    // What is wrong with a level document, or nothing when the game can play it.
    static std::optional<std::string> checkDocument(const nlohmann::json& document);
    // The file in the assets folder that a picture address of the level file names: the
    // addresses start at the application folder ("assets/Blue.png"), and only names inside the
    // assets folder are taken.
    static std::optional<std::string> assetPath(const std::string& url);
    // A picture list of the file with every address turned into its asset file; nothing when one
    // is refused (named in `refused`).
    static std::optional<nlohmann::json> pictureList(const nlohmann::json& list, std::string& refused);

private:
    void onJsonLoaded(CustomEvents& e);
    void onGemsLoaded(CustomEvents& e);
    void onSpecialsLoaded(CustomEvents& e);
    void onLoadFailed(CustomEvents& e);
    void fail(const std::string& why);
    void stopListening();
    void removeCover();
    bool store(const CustomEvents& e, const nlohmann::json& list, std::map<std::string, GemGraph>& into);

    std::shared_ptr<LoadManager> _loadManager;
    nlohmann::json _sceneJson;
    std::shared_ptr<platform::Sprite> _blackScreen;
    std::map<std::string, GemGraph> _gemsGraphics;
    std::map<std::string, GemGraph> _specialGraph;
    bool _loading = false;
};
