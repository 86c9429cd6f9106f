/*
 * Imitates an ad service on the given clock: calls change state and queue notices with a due time,
 * and pump(), run at each frame, hands the due ones to the subscribers. After a successful
 * start(), fetch() leads to an Available notice, which marks the kind loaded once pump() reaches
 * it; show() then uses that ad up and queues the notices of the outcome set for its kind.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <vector>

#include "platform/time/Clock.h"

namespace platform {

SimulatedAdNetwork::SimulatedAdNetwork(Clock& clock) : _clock(clock) {
    _frameListener = _clock.frames().listen(Clock::kEnterFrame, [this](Event&) { pump(_clock.now()); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    _clock.frames().unlisten(Clock::kEnterFrame, _frameListener);
}

bool SimulatedAdNetwork::start(const std::string& publisherId, int options) {
    if (!_startSucceeds) return false;
    _started = true;
    _publisherId = publisherId;
    _options = options;
    return true;
}

void SimulatedAdNetwork::fetch(AdKind kind) {
    if (!_started) return;
    ++_fetches[index(kind)];
    // The answer and the delay are fixed now; changing either setting later leaves a queued notice
    // as it is.
    queue(kind, _fetchAnswer[index(kind)] ? AdNotice::Available : AdNotice::FetchFailed, _latencyMs);
}

void SimulatedAdNetwork::show(AdKind kind) {
    if (!_started) return;
    ++_shows[index(kind)];
    // Nothing loaded, or a show already on screen: the service refuses.
    if (!_loaded[index(kind)] || _showing) {
        queue(kind, AdNotice::ShowFailed);
        return;
    }
    // The ad is spent even when the outcome is ShowFailed, so the next show needs another
    // Available first.
    _loaded[index(kind)] = false;
    switch (_outcome[index(kind)]) {
        case Outcome::Completed:
            queue(kind, AdNotice::Shown);
            ending(kind, true);
            break;
        case Outcome::Incomplete:
            queue(kind, AdNotice::Shown);
            ending(kind, false);
            break;
        case Outcome::ShowFailed:
            queue(kind, AdNotice::ShowFailed);
            break;
        case Outcome::Hold:
            // Set at the call, not when Shown is delivered, so a second show of any kind is
            // refused even before the next pump.
            _showing = true;
            _showingKind = kind;
            queue(kind, AdNotice::Shown);
            break;
    }
}

// Only a rewarded video reports whether it was watched to the end.
void SimulatedAdNetwork::ending(AdKind kind, bool watchedToEnd) {
    if (kind != AdKind::Rewarded) {
        queue(kind, AdNotice::Hidden);
        return;
    }
    const std::vector<AdNotice> notices =
        watchedToEnd ? std::vector<AdNotice>{AdNotice::AudioStarted, AdNotice::AudioFinished,
                                             AdNotice::Completed, AdNotice::Hidden}
                     : std::vector<AdNotice>{AdNotice::Incomplete, AdNotice::Hidden};
    // These share one due time; their order rests on pump() keeping queue order.
    for (AdNotice n : notices) queue(kind, n);
}

void SimulatedAdNetwork::finishShow(bool watchedToEnd) {
    if (!_showing) return;
    _showing = false;
    ending(_showingKind, watchedToEnd);
}

void SimulatedAdNetwork::emit(AdKind kind, AdNotice notice) {
    queue(kind, notice);
}

void SimulatedAdNetwork::queue(AdKind kind, AdNotice notice, int64_t delayMs) {
    _queue.push_back({_clock.now() + delayMs, {kind, notice}});
}

int SimulatedAdNetwork::subscribe(Listener listener) {
    // Numbers are not reused, so a stale one cannot remove a later subscriber.
    const int id = _nextSubscription++;
    _listeners[id] = std::move(listener);
    return id;
}

void SimulatedAdNetwork::unsubscribe(int subscription) {
    _listeners.erase(subscription);
}

void SimulatedAdNetwork::pump(int64_t nowMs) {
    // Only what is due now: notices a listener causes wait for the next pump.
    std::vector<AdEvent> due;
    // Goes by queue order, not due time: with notices due at 500 and 100 queued in that order, a
    // pump at 100 delivers the second, but a pump at 600 delivers the one due at 500 first.
    for (auto it = _queue.begin(); it != _queue.end();) {
        if (it->due <= nowMs) {
            due.push_back(it->event);
            it = _queue.erase(it);
        } else {
            ++it;
        }
    }
    for (const AdEvent& event : due) {
        // Updated before the listeners run, so one may call show() straight from Available.
        if (event.notice == AdNotice::Available) _loaded[index(event.kind)] = true;
        if (event.notice == AdNotice::FetchFailed) _loaded[index(event.kind)] = false;
        // A listener may unsubscribe any of them meanwhile.
        std::vector<int> ids;
        for (const auto& [id, listener] : _listeners) ids.push_back(id);
        for (int id : ids) {
            auto found = _listeners.find(id);
            if (found == _listeners.end()) continue;
            // The copy keeps the function alive if the listener unsubscribes itself while it runs.
            Listener copy = found->second;
            copy(event);
        }
    }
}

}  // namespace platform
