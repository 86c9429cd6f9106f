#include "platform/app/FrameTimings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace platform {

void FrameTimings::add(double cpuMs, int drawRuns) {
    _cpuMs.push_back(cpuMs);
    _runs.push_back(drawRuns);
}

double FrameTimings::percentile(double p) const {
    if (_cpuMs.empty()) return 0;
    std::vector<double> sorted = _cpuMs;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100 * sorted.size());
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double FrameTimings::meanDrawRuns() const {
    if (_runs.empty()) return 0;
    return std::accumulate(_runs.begin(), _runs.end(), 0.0) / _runs.size();
}

int FrameTimings::maxDrawRuns() const {
    return _runs.empty() ? 0 : *std::max_element(_runs.begin(), _runs.end());
}

std::string FrameTimings::report() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %zu, cpu ms per frame: median %.3f p95 %.3f, draw runs per frame: %.1f (max %d)",
                  frames(), median(), percentile(95), meanDrawRuns(), maxDrawRuns());
    return line;
}

}  // namespace platform
