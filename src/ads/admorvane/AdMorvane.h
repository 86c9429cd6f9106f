#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/admorvane/AdMorvaneData.h"
#include "ads/admorvane/AdMorvaneGraphicsManager.h"
#include "platform/core/Object.h"
#include "platform/events/Event.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlMonitor.h"

// The catalogue of the studio's other games, per store platform. It comes from the catalogue
// server while the server answers, else from the assets' copy. The server is watched from start()
// on; with no server address set the game counts as offline and never touches the network.
class AdMorvane : public platform::Object {
public:
    using Callback = std::function<void()>;
    using StatusCallback = std::function<void(bool online)>;
    using Token = int;

    static constexpr std::size_t MAX_JSON_BYTES = 256u << 10;
    static constexpr std::size_t MAX_PLATFORMS = 64;
    static constexpr std::size_t MAX_ADS = 200;
    static constexpr std::size_t MAX_TEXT = 200;

    // nullptr until start().
    static std::shared_ptr<AdMorvane> instance();
    // Makes the catalogue (once) and starts watching the server.
    static std::shared_ptr<AdMorvane> start();

    // Loads the catalogue when a named platform has no list yet; otherwise completes at once.
    void init(const std::vector<std::string>& platforms);
    // One call at the next completion; the token takes it back.
    Token onInitComplete(Callback callback);
    // Every change of connectivity, until taken back.
    Token onInternetStatusChanged(StatusCallback callback);
    void remove(Token token);

    std::vector<AdMorvaneData> getAds(const std::string& adSystem, bool onlyActive = true) const;
    bool internetConnectionAvailable() const { return _online; }
    AdMorvaneGraphicsManager& graphicsMgr() { return _graphicsMgr; }
    // Where pictures come from now: the server or the assets' copy.
    AdMorvaneGraphicsManager::Source pictureSource() const;
    std::string getResourcePath() const { return "Resources/"; }
    std::string getGameGraphicPath(const std::string& platform) const { return platform + "/"; }

    // Stored configuration: tests and the screen read it.
    std::size_t listenerCount() const { return _onInitComplete.size() + _onStatus.size(); }

    AdMorvane();
    ~AdMorvane() override;
    void init() override;

private:
    bool parseConfiguration(const std::string& json);
    void completeInit();
    void onMonitorStatus(platform::Event& event);

    std::map<Token, Callback> _onInitComplete;
    std::map<Token, StatusCallback> _onStatus;
    Token _nextToken = 1;
    std::vector<std::string> _appAdsSystems;
    std::map<std::string, std::vector<AdMorvaneData>> _advertisingSystems;
    std::map<std::string, bool> _systemActivity;
    std::string _server;
    std::shared_ptr<platform::HttpClient> _http;
    std::shared_ptr<platform::UrlMonitor> _monitor;
    bool _online = false;
    AdMorvaneGraphicsManager _graphicsMgr;
};
