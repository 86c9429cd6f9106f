#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The kinds of advertisement a mediation service serves, and what it reports about them.
enum class AdKind { Interstitial, Banner, Video, Rewarded };
enum class AdNotice {
    Available,
    FetchFailed,
    Shown,
    ShowFailed,
    Clicked,
    Hidden,
    AudioStarted,
    AudioFinished,
    Completed,
    Incomplete,
    BannerLoaded,
    BannerClicked,
    BannerError
};
struct AdEvent {
    AdKind kind;
    AdNotice notice;
};

// An advertisement-mediation service. Answers come later, as notices delivered on the game
// thread between frames; none is ever delivered from inside start(), fetch() or show().
class IAdMediation {
public:
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~IAdMediation() = default;
    // False: the service cannot start, and then serves nothing.
    virtual bool start(const std::string& publisherId, int options) = 0;
    virtual void fetch(AdKind kind) = 0;
    virtual void show(AdKind kind) = 0;
    // The returned number unsubscribes.
    virtual int subscribe(Listener listener) = 0;
    virtual void unsubscribe(int subscription) = 0;
};

// No service: it never starts and never reports.
class NullAdMediation : public IAdMediation {
public:
    bool start(const std::string&, int) override { return false; }
    void fetch(AdKind) override {}
    void show(AdKind) override {}
    int subscribe(Listener) override { return 0; }
    void unsubscribe(int) override {}
};

// The service of the current run: what the back end (or a test) injected, else a NullAdMediation.
std::shared_ptr<IAdMediation> adMediation();
void setAdMediation(std::shared_ptr<IAdMediation> service);

}  // namespace platform
