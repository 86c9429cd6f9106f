#pragma once
#include <string>
#include <vector>

namespace platform {

// CPU time and draw runs of each frame of a benchmark, and the figures it reports.
class FrameTimings {
public:
    void add(double cpuMs, int drawRuns);

    std::size_t frames() const { return _cpuMs.size(); }
    // The p-th percentile (0..100) of the CPU time per frame, nearest rank; 0 without frames.
    double percentile(double p) const;
    double median() const { return percentile(50); }
    double meanDrawRuns() const;
    int maxDrawRuns() const;

    // "frames 600, cpu ms per frame: median 0.41 p95 0.62, draw runs per frame: 7 (max 7)"
    std::string report() const;

private:
    std::vector<double> _cpuMs;
    std::vector<int> _runs;
};

}  // namespace platform
