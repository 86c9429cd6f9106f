#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// A video-ad network: started with the application's identifiers, it plays an ad or an
// incentivized ad on request and reports when one starts, finishes and was viewed.
class IVideoAdKit {
public:
    enum class Notice { Started, Finished, Viewed };
    using Listener = std::function<void(Notice)>;

    virtual ~IVideoAdKit() = default;
    // Throws std::runtime_error when the network cannot start.
    virtual void init(const std::vector<std::string>& appIds) = 0;
    virtual void setListener(Listener listener) = 0;
    // `followDevice`: the ad turns with the device; else it keeps the video's orientation.
    virtual void displayAd(bool option, bool followDevice) = 0;
    virtual void displayIncentivizedAd(const std::string& userTag, bool option, bool followDevice) = 0;
    virtual bool isAdAvailable() const = 0;
};

// The network of a machine without one: never an ad; it notes what it is asked.
class StandInVideoAdKit : public IVideoAdKit {
public:
    void init(const std::vector<std::string>& appIds) override {
        if (failsToStart) throw std::runtime_error("the video-ad network is not on this machine");
        started = !appIds.empty();
    }
    void setListener(Listener listener) override { _listener = std::move(listener); }
    void displayAd(bool, bool followDevice) override { calls.push_back(followDevice ? "ad turning" : "ad"); }
    void displayIncentivizedAd(const std::string& userTag, bool, bool followDevice) override {
        calls.push_back("incentivized " + userTag + (followDevice ? " turning" : ""));
    }
    bool isAdAvailable() const override { return available; }
    void report(Notice notice) {
        if (_listener) _listener(notice);
    }
    bool listening() const { return bool(_listener); }

    bool failsToStart = false;
    bool started = false;
    bool available = false;
    std::vector<std::string> calls;

private:
    Listener _listener;
};

std::shared_ptr<IVideoAdKit> videoAdKit();
void setVideoAdKit(std::shared_ptr<IVideoAdKit> kit);

}  // namespace platform
