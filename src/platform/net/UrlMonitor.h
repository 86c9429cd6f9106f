#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/EventSource.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

namespace platform {

// Watches whether one address answers: probes it at start and then every interval on the virtual
// clock, and posts "status" (payload bool: available) on the first answer and on every change.
// A probe still out when the next is due is not doubled.
class UrlMonitor : public Object, public EventSource {
public:
    static inline const std::string kStatus = "status";

    UrlMonitor(std::shared_ptr<HttpClient> http, Clock& clock, std::string url, int64_t intervalMs);
    ~UrlMonitor() override;
    void init() override;

    void start();
    void stop();
    bool running() const { return _timer && _timer->running(); }
    // Unknown until the first probe has answered.
    std::optional<bool> available() const { return _available; }
    const std::string& url() const { return _url; }

private:
    void onTick(Event& event);
    void probe();
    void report(bool available);

    std::shared_ptr<HttpClient> _http;
    Clock& _clock;
    std::string _url;
    int64_t _intervalMs;
    std::shared_ptr<Timer> _timer;
    std::optional<bool> _available;
    HttpClient::RequestId _probe = 0;
};

}  // namespace platform
