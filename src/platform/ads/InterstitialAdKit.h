#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An interstitial and rewarded-video network: started with an application identifier and its
// signature, it caches and shows ads at named locations and reports each event of each kind.
class IInterstitialAdKit {
public:
    enum class Kind { Interstitial, MoreApps, RewardedVideo };
    enum class Event { FailedToLoad, Clicked, Closed, Dismissed, Cached, Shown, Completed, WillDisplay };
    struct Report {
        Kind kind;
        Event event;
        std::string location;
        std::string detail;  // the failure's reason or the reward, when there is one
    };
    using Listener = std::function<void(const Report&)>;
    static inline const std::string kDefaultLocation = "Default";

    virtual ~IInterstitialAdKit() = default;
    virtual void start(const std::string& appId, const std::string& appSignature) = 0;
    virtual void setAutoCache(bool on) = 0;
    virtual void requestInterstitialsInFirstSession(bool on) = 0;
    virtual void setListener(Listener listener) = 0;
    virtual void cacheRewardedVideo(const std::string& location) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual void showRewardedVideo(const std::string& location) = 0;
    virtual void showInterstitial(const std::string& location) = 0;
    // The network's own log.
    virtual void nativeLog(const std::string& text) = 0;
};

// The network of a machine without one: nothing is ever cached; it notes what it is asked
// (never the signature) and what it is told to log.
class StandInInterstitialAdKit : public IInterstitialAdKit {
public:
    void start(const std::string&, const std::string&) override { calls.push_back("start"); }
    void setAutoCache(bool on) override { calls.push_back(on ? "auto cache" : "no auto cache"); }
    void requestInterstitialsInFirstSession(bool on) override {
        calls.push_back(on ? "first session" : "not first session");
    }
    void setListener(Listener listener) override { _listener = std::move(listener); }
    void cacheRewardedVideo(const std::string& location) override {
        calls.push_back("cache rewarded " + location);
    }
    void cacheInterstitial(const std::string& location) override {
        calls.push_back("cache interstitial " + location);
    }
    void showRewardedVideo(const std::string& location) override {
        calls.push_back("show rewarded " + location);
    }
    void showInterstitial(const std::string& location) override {
        calls.push_back("show interstitial " + location);
    }
    void nativeLog(const std::string& text) override { logged.push_back(text); }
    void report(const Report& r) {
        if (_listener) _listener(r);
    }

    std::vector<std::string> calls;
    std::vector<std::string> logged;

private:
    Listener _listener;
};

std::shared_ptr<IInterstitialAdKit> interstitialAdKit();
void setInterstitialAdKit(std::shared_ptr<IInterstitialAdKit> kit);

}  // namespace platform
