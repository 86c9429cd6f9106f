#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A rewarded-offer ad kit: it loads offers of three kinds (a shortage, a level's end, a gift),
// shows its own dialog for one when it is ready and reports through notices, each with a value.
class IOfferAdKit {
public:
    enum class Notice {
        LevelEndReady,
        LevelEndUnavailable,
        LevelEndFailed,
        LevelEndDismissed,
        LevelEndReward,
        ShortageReady,
        ShortageUnavailable,
        ShortageFailed,
        ShortageDismissed,
        ShortageReward,
        GiftReady,
        GiftUnavailable,
        GiftFailed,
        GiftDismissed,
        GiftReward,
        InterstitialAvailable,
        InterstitialDismissed,
        InterstitialFailed,
        VirtualCurrency,
        MoreGamesDismissed
    };
    struct Report {
        Notice notice;
        int value = 0;
    };
    using Listener = std::function<void(const Report&)>;

    virtual ~IOfferAdKit() = default;
    virtual void setListener(Listener listener) = 0;
    virtual void enterGameState(const std::string& state, bool flag) = 0;
    virtual void loadShortageAd(const std::string& title, const std::string& body, const std::string& reward,
                                const std::string& button, bool flag) = 0;
    virtual void loadLevelEndAd(const std::string& title, const std::string& reward, bool flag) = 0;
    virtual void loadGiftAd(const std::string& title, const std::string& body, bool flag) = 0;
    virtual void showShortageAd(int value) = 0;
    virtual void showLevelEndAd(int value) = 0;
    virtual void showGiftAd(int value) = 0;
    virtual void showInterstitial() = 0;
    virtual void showMoreGames() = 0;
};

// The kit of a machine without one: it notes what it is asked and reports only what report()
// is given.
class StandInOfferAdKit : public IOfferAdKit {
public:
    void setListener(Listener listener) override { _listener = std::move(listener); }
    void enterGameState(const std::string& state, bool) override { calls.push_back("state " + state); }
    void loadShortageAd(const std::string& title, const std::string& body, const std::string& reward,
                        const std::string& button, bool) override {
        calls.push_back("shortage " + title + " | " + body + " | " + reward + " | " + button);
    }
    void loadLevelEndAd(const std::string& title, const std::string& reward, bool) override {
        calls.push_back("level end " + title + " | " + reward);
    }
    void loadGiftAd(const std::string& title, const std::string& body, bool) override {
        calls.push_back("gift " + title + " | " + body);
    }
    void showShortageAd(int value) override { calls.push_back("show shortage " + std::to_string(value)); }
    void showLevelEndAd(int value) override { calls.push_back("show level end " + std::to_string(value)); }
    void showGiftAd(int value) override { calls.push_back("show gift " + std::to_string(value)); }
    void showInterstitial() override { calls.push_back("show interstitial"); }
    void showMoreGames() override { calls.push_back("show more games"); }
    void report(Notice notice, int value = 0) {
        if (_listener) _listener({notice, value});
    }

    std::vector<std::string> calls;

private:
    Listener _listener;
};

// The kit of the current run: a StandInOfferAdKit unless one was injected.
std::shared_ptr<IOfferAdKit> offerAdKit();
void setOfferAdKit(std::shared_ptr<IOfferAdKit> kit);

}  // namespace platform
