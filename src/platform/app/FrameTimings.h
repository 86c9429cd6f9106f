#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What one frame of a benchmark cost and drew.
struct FrameSample {
    double processMs = 0;  // CPU of every thread (with LP_NUM_THREADS=1, llvmpipe's drawing too)
    double threadMs = 0;   // CPU of the main thread: what stays on the CPU with a real GPU
    int drawRuns = 0, draws = 0, layers = 0;
    uint64_t uploads = 0;
    double fill = 0;  // pixels covered by the clear and the draws
};

// The frames of a benchmark and the figures it reports.
class FrameTimings {
public:
    void add(const FrameSample& frame) { _frames.push_back(frame); }
    // A frame timed on one clock only.
    void add(double cpuMs, int drawRuns);

    std::size_t frames() const { return _frames.size(); }
    // The p-th percentile (0..100) of the process CPU time per frame, nearest rank; 0 without frames.
    double percentile(double p) const;
    double threadPercentile(double p) const;
    double median() const { return percentile(50); }
    double meanDrawRuns() const;
    int maxDrawRuns() const;
    double mean(double FrameSample::*field) const;
    double mean(int FrameSample::*field) const;
    double meanUploads() const;
    double totalProcessMs() const;

    // "frames 600, cpu ms per frame: median 0.41 p95 0.62 max 0.9 (process), median 0.3 ...
    // (main thread), draw runs per frame: 7.0 (max 7), draws 12.0, layers 0.0, uploads 0.00,
    // fill 1.23 Mpx"
    std::string report() const;

private:
    double percentileOf(double FrameSample::*field, double p) const;

    std::vector<FrameSample> _frames;
};

}  // namespace platform
