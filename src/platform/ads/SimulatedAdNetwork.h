#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/ads/AdMediation.h"
#include "platform/events/EventSource.h"

namespace platform {

class Clock;

// A mediation service that never leaves the machine: it answers fetches and plays shows as it is
// told, on the virtual clock. Its notices wait in a queue that pump() delivers, which it runs
// itself at every frame of the clock it is given; nothing is delivered from inside its calls.
class SimulatedAdNetwork : public IAdMediation {
public:
    // How a show of a kind ends. Hold waits for finishShow(), as a video a viewer watches does.
    // Completed and Incomplete are reported for rewarded videos only; other kinds just hide.
    enum class Outcome { Completed, Incomplete, ShowFailed, Hold };

    // Pumped at every frame of `clock`, which must outlive it.
    explicit SimulatedAdNetwork(Clock& clock);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    bool start(const std::string& publisherId, int options) override;
    void fetch(AdKind kind) override;
    void show(AdKind kind) override;
    int subscribe(Listener listener) override;
    void unsubscribe(int subscription) override;

    // Controls. By default it starts, every fetch finds an ad, answered at the next pump, and
    // every show is watched to the end.
    void setStartSucceeds(bool succeeds) { _startSucceeds = succeeds; }
    void setFetchAnswer(AdKind kind, bool available) { _fetchAnswer[index(kind)] = available; }
    void setLatency(int64_t ms) { _latencyMs = ms; }
    void setShowOutcome(AdKind kind, Outcome outcome) { _outcome[index(kind)] = outcome; }
    // Ends a held show: watched to the end (Completed) or left early (Incomplete).
    void finishShow(bool watchedToEnd);
    // Any notice, as the service may send on its own.
    void emit(AdKind kind, AdNotice notice);
    // Delivers every notice due by `nowMs`, in the order queued.
    void pump(int64_t nowMs);

    // What a test observes. The identifier is kept in memory only and never written out.
    bool started() const { return _started; }
    const std::string& startedWithId() const { return _publisherId; }
    int startedWithOptions() const { return _options; }
    unsigned fetchCount(AdKind kind) const { return _fetches[index(kind)]; }
    unsigned showCount(AdKind kind) const { return _shows[index(kind)]; }
    bool isShowing() const { return _showing; }
    AdKind showingKind() const { return _showingKind; }
    std::size_t queued() const { return _queue.size(); }

private:
    static std::size_t index(AdKind kind) { return static_cast<std::size_t>(kind); }
    void queue(AdKind kind, AdNotice notice, int64_t delayMs = 0);
    void ending(AdKind kind, bool watchedToEnd);

    Clock& _clock;
    ListenerId _frameListener;
    bool _startSucceeds = true;
    bool _started = false;
    std::string _publisherId;
    int _options = 0;
    int64_t _latencyMs = 0;
    std::array<bool, 4> _fetchAnswer{true, true, true, true};
    std::array<Outcome, 4> _outcome{Outcome::Completed, Outcome::Completed, Outcome::Completed,
                                    Outcome::Completed};
    // An ad of the kind has been reported available and not shown since.
    std::array<bool, 4> _loaded{};
    std::array<unsigned, 4> _fetches{};
    std::array<unsigned, 4> _shows{};
    bool _showing = false;
    AdKind _showingKind = AdKind::Rewarded;

    struct Pending {
        int64_t due;
        AdEvent event;
    };
    std::deque<Pending> _queue;
    std::map<int, Listener> _listeners;
    int _nextSubscription = 1;
};

}  // namespace platform
