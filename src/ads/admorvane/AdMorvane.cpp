/*
 * Keeps the cross-promotion lists by platform name and chooses between server and assets as their
 * source. The parameterless init() sets up the connection and its monitor, whose reports drive
 * _online; init(platforms) then loads what is lacking from whichever source _online selects. Both
 * routes pass through parseConfiguration(), and success fires the callbacks armed with
 * onInitComplete(). getAds() reads the stored lists, and pictureSource() applies the same choice
 * to the pictures.
 */
#include "ads/admorvane/AdMorvane.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ads/admorvane/AdMorvaneConstants.h"
#include "ads/admorvane/AdMorvaneUtils.h"
#include "core/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
// The catalogue lives in a slot of the current runtime, so another runtime has its own. Being a
// reference, it lets start() fill the slot in place.
std::shared_ptr<AdMorvane>& current() {
    return platform::Runtime::current().slot<AdMorvane, std::shared_ptr<AdMorvane>>();
}

// A text field of an entry, empty when missing or of another type, cut to a sane length.
std::string textOf(const nlohmann::json& entry, const char* key) {
    auto found = entry.find(key);
    if (found == entry.end() || !found->is_string()) return "";
    return found->get<std::string>().substr(0, AdMorvane::MAX_TEXT);
}

bool activeOf(const nlohmann::json& entry) {
    auto found = entry.find("active");
    return found != entry.end() && AdMorvaneUtils::isActiveValue(*found);
}

platform::HttpClient::Limits limits() {
    platform::HttpClient::Limits limits;
    limits.connectTimeoutMs = 5000;
    limits.timeoutMs = 15000;
    // One client fetches both the configuration and the pictures, so the body limit is the one for
    // pictures; parseConfiguration() applies its own limit to the text.
    limits.maxBodyBytes = AdMorvaneGraphicsManager::MAX_IMAGE_BYTES;
    limits.maxRedirects = 3;
    return limits;
}
}  // namespace

std::shared_ptr<AdMorvane> AdMorvane::instance() {
    return current();
}

std::shared_ptr<AdMorvane> AdMorvane::start() {
    auto& made = current();
    if (!made) made = platform::make<AdMorvane>();
    return made;
}

AdMorvane::AdMorvane() = default;

// The monitor is shared and was given a bare pointer to this object, so the listener has to go
// before the object does.
AdMorvane::~AdMorvane() {
    if (_monitor) _monitor->unlisten(platform::UrlMonitor::kStatus, this, &AdMorvane::onMonitorStatus);
}

void AdMorvane::init() {
    _server = Settings::get(AdMorvaneConstants::AD_MORVANE_SERVER_URL);
    // From here on _http stays null and _online false, which sends every later load to the assets.
    if (_server.empty()) return;  // no server: always offline
    if (!AdMorvaneUtils::isAllowedServerBase(_server)) {
        platform::log("AdMorvane: the catalogue server address is not https; the catalogue stays offline");
        _server.clear();
        return;
    }
    auto& runtime = platform::Runtime::current();
    _http = platform::make<platform::HttpClient>(runtime.queuePtr(), limits());
    _monitor = platform::make<platform::UrlMonitor>(_http, runtime.clock(), _server,
                                                    AdMorvaneConstants::MONITOR_INTERVAL_MS);
    _monitor->listen(platform::UrlMonitor::kStatus, this, &AdMorvane::onMonitorStatus);
    _monitor->start();
}

// An event without a bool counts as offline. Repeated reports of the same state stop here, so a
// first "offline" notifies nobody, as _online starts false.
void AdMorvane::onMonitorStatus(platform::Event& event) {
    const bool* available = event.dataAs<bool>();
    const bool online = available && *available;
    if (online == _online) return;
    _online = online;
    platform::log("AdMorvane: the catalogue server is ", online ? "reachable" : "not reachable");
    // The round runs over a copy, checked against the live map: a listener removed by an earlier
    // one is skipped, and one added during the round waits for the next change.
    auto listeners = _onStatus;  // a listener may take itself back
    for (auto& [token, callback] : listeners)
        if (_onStatus.count(token)) callback(online);
}

AdMorvane::Token AdMorvane::onInitComplete(Callback callback) {
    const Token token = _nextToken++;
    _onInitComplete.emplace(token, std::move(callback));
    return token;
}

AdMorvane::Token AdMorvane::onInternetStatusChanged(StatusCallback callback) {
    const Token token = _nextToken++;
    _onStatus.emplace(token, std::move(callback));
    return token;
}

// Both kinds of listener draw tokens from one counter, so a token matches at most one of the two
// maps. An unknown token is ignored.
void AdMorvane::remove(Token token) {
    _onInitComplete.erase(token);
    _onStatus.erase(token);
}

void AdMorvane::completeInit() {
    // Emptied before the calls, so a callback that arms another, or calls init() again, does not
    // disturb this round; the new one waits for the next completion.
    auto armed = std::move(_onInitComplete);
    _onInitComplete.clear();
    for (auto& [token, callback] : armed) callback();
}

// A platform counts as loaded once it has an entry, even an empty list. When loading or parsing
// fails, nothing completes and the armed callbacks wait for a later init() that succeeds. A name
// absent from a valid file does not prevent completion, but makes the next init() load again.
void AdMorvane::init(const std::vector<std::string>& platforms) {
    _appAdsSystems = platforms;
    bool missing = false;
    for (const auto& name : platforms)
        if (!_advertisingSystems.count(name)) missing = true;
    if (!missing) {
        completeInit();
        return;
    }
    if (_online && _http) {
        // The reply uses a bare pointer to this object, so the request carries the object's
        // lifetime along.
        std::weak_ptr<const void> life = weak_from_this();
        _http->get(
            _server + AdMorvaneConstants::CONFIGURATION_FILE,
            [this](const platform::HttpResult& result) {
                if (!result.ok) {
                    platform::log("ERROR: (", result.error, ") WHILE TRYING DOWNLOAD FROM: (",
                                  AdMorvaneConstants::CONFIGURATION_FILE, ")");
                    return;
                }
                if (parseConfiguration(result.body)) completeInit();
            },
            life);
        return;
    }
    auto assets = platform::Runtime::current().assets();
    auto text =
        assets
            ? assets->read(AdMorvaneConstants::AD_MORVANE_DATA_PATH + AdMorvaneConstants::CONFIGURATION_FILE)
            : std::nullopt;
    if (!text) {
        platform::log("Can't load AdMorvaneConfiguration.json");
        return;
    }
    if (parseConfiguration(*text)) completeInit();
}

bool AdMorvane::parseConfiguration(const std::string& json) {
    if (json.size() > MAX_JSON_BYTES) {
        platform::log("Can't load AdMorvaneConfiguration.json");
        return false;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and is
    // rejected below with the other wrong shapes.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    const auto list = document.is_object() ? document.find("adMorvane") : document.end();
    if (document.is_discarded() || !document.is_object() || list == document.end() || !list->is_array()) {
        platform::log("Can't load AdMorvaneConfiguration.json");
        return false;
    }
    const std::string ownId = AdMorvaneUtils::getAppId();
    std::size_t seen = 0;
    for (const auto& entry : *list) {
        // Counts every entry looked at, including those skipped, so the 65th ends the loop
        // whatever came before. The limit on ads below counts just the games kept.
        if (++seen > MAX_PLATFORMS) break;
        if (!entry.is_object()) continue;
        const std::string name = textOf(entry, "platform");
        if (!AdMorvaneUtils::isSafePlatformName(name)) continue;
        // Entries for platforms not named in the latest init() call are not stored; naming one
        // later triggers a new load.
        if (std::find(_appAdsSystems.begin(), _appAdsSystems.end(), name) == _appAdsSystems.end()) continue;
        if (_advertisingSystems.count(name)) continue;  // the first entry of a platform wins
        std::vector<AdMorvaneData> ads;
        auto games = entry.find("ads");
        if (games != entry.end() && games->is_array()) {
            for (const auto& game : *games) {
                if (ads.size() >= MAX_ADS) break;
                if (!game.is_object()) continue;
                const std::string appId = textOf(game, "appId");
                // The running game is left out of its own promotion. A game without an identifier
                // cannot be compared and stays in.
                if (!appId.empty() && appId == ownId) continue;
                ads.push_back({name, activeOf(game), textOf(game, "gameTitle"), textOf(game, "gameType"),
                               textOf(game, "gameGraphicName"), textOf(game, "playButtonGraphicName"),
                               textOf(game, "gameUrl")});
            }
        }
        // Both maps are filled together, so a stored list has its platform's activity flag beside
        // it.
        _systemActivity[name] = activeOf(entry);
        _advertisingSystems[name] = std::move(ads);
    }
    return true;
}

// An inactive platform yields nothing under onlyActive, even if its games are active. With an
// active platform holding three games, one of them inactive, the default call returns two and
// onlyActive = false returns three.
std::vector<AdMorvaneData> AdMorvane::getAds(const std::string& adSystem, bool onlyActive) const {
    auto found = _advertisingSystems.find(adSystem);
    if (found == _advertisingSystems.end()) return {};
    if (!onlyActive) return found->second;
    auto active = _systemActivity.find(adSystem);
    if (active == _systemActivity.end() || !active->second) return {};
    std::vector<AdMorvaneData> games;
    for (const auto& game : found->second)
        if (game.isActive) games.push_back(game);
    return games;
}

// The choice is made at the time of the call; a source already handed out does not follow later
// changes of connectivity.
AdMorvaneGraphicsManager::Source AdMorvane::pictureSource() const {
    AdMorvaneGraphicsManager::Source source;
    if (_online && _http) {
        source.http = _http;
        source.serverBase = _server;
    } else {
        source.assets = platform::Runtime::current().assets();
    }
    return source;
}
