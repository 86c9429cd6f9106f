/*
 * Sends a GET for one address whenever the timer ticks and posts a status event only when the
 * outcome differs from the last; _probe holds the request still out, 0 meaning none.
 */
#include "platform/net/UrlMonitor.h"

namespace platform {

UrlMonitor::UrlMonitor(std::shared_ptr<HttpClient> http, Clock& clock, std::string url, int64_t intervalMs)
    : _http(std::move(http)), _clock(clock), _url(std::move(url)), _intervalMs(intervalMs) {}

UrlMonitor::~UrlMonitor() {
    stop();
}

void UrlMonitor::init() {
    _timer = Timer::create(_clock, _intervalMs);
    _timer->listen(Timer::kTimer, this, &UrlMonitor::onTick);
}

void UrlMonitor::start() {
    if (!_timer || running()) return;  // no timer: not made by make<>()
    _timer->start();
    probe();
}

void UrlMonitor::stop() {
    if (_timer) _timer->stop();
    if (_probe != 0 && _http) _http->cancel(_probe);
    _probe = 0;
}

void UrlMonitor::onTick(Event&) {
    probe();
}

void UrlMonitor::probe() {
    if (_probe != 0 || !_http) return;
    // The completion runs later, not inside get(), so the id is stored before the lambda resets
    // it.
    _probe = _http->get(
        _url,
        [this](const HttpResult& result) {
            // Without this reset, later ticks would return early in probe().
            _probe = 0;
            report(result.ok);
        },
        weak_from_this());
}

void UrlMonitor::report(bool available) {
    if (_available == available) return;
    _available = available;
    post(kStatus, available);
}

}  // namespace platform
