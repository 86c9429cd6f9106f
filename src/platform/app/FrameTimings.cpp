/*
 * Stores each frame's sample and works the figures out afresh when asked, so frames can be added
 * between questions. The percentiles and most means take a pointer to a sample's field, letting
 * one routine serve several figures, and report puts them together in one line. Without frames the
 * figures are 0.
 */
#include "platform/app/FrameTimings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

void FrameTimings::add(double cpuMs, int drawRuns) {
    FrameSample frame;
    // The one measurement stands for both clocks, so the two sets of percentiles agree for such
    // frames.
    frame.processMs = frame.threadMs = cpuMs;
    frame.drawRuns = drawRuns;
    add(frame);
}

double FrameTimings::percentileOf(double FrameSample::*field, double p) const {
    if (_frames.empty()) return 0;
    // A copy is sorted, which leaves the samples in the order they came.
    std::vector<double> sorted;
    sorted.reserve(_frames.size());
    for (const auto& f : _frames) sorted.push_back(f.*field);
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, counted from 1: with 10 frames, p = 95 gives ceil(9.5) = 10, the largest
    // value. With 4 frames, p = 50 gives the second smallest, not the mean of the middle two. p =
    // 0 gives rank 0, which is taken as the first.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100 * sorted.size());
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double FrameTimings::percentile(double p) const { return percentileOf(&FrameSample::processMs, p); }
double FrameTimings::threadPercentile(double p) const { return percentileOf(&FrameSample::threadMs, p); }

double FrameTimings::mean(double FrameSample::*field) const {
    if (_frames.empty()) return 0;
    double sum = 0;
    for (const auto& f : _frames) sum += f.*field;
    return sum / _frames.size();
}

double FrameTimings::mean(int FrameSample::*field) const {
    if (_frames.empty()) return 0;
    double sum = 0;
    for (const auto& f : _frames) sum += f.*field;
    return sum / _frames.size();
}

// Uploads are 64-bit and fit neither overload of mean, hence a loop of their own.
double FrameTimings::meanUploads() const {
    if (_frames.empty()) return 0;
    double sum = 0;
    for (const auto& f : _frames) sum += static_cast<double>(f.uploads);
    return sum / _frames.size();
}

double FrameTimings::meanDrawRuns() const { return mean(&FrameSample::drawRuns); }

int FrameTimings::maxDrawRuns() const {
    int most = 0;
    for (const auto& f : _frames) most = std::max(most, f.drawRuns);
    return most;
}

double FrameTimings::totalProcessMs() const { return mean(&FrameSample::processMs) * _frames.size(); }

std::string FrameTimings::report() const {
    // snprintf cuts a longer text to fit and still ends it with a null.
    char line[400];
    std::snprintf(line, sizeof line,
                  "frames %zu, cpu ms per frame: median %.3f p95 %.3f max %.3f (process), median %.3f p95 %.3f "
                  "max %.3f (main thread), draw runs per frame: %.1f (max %d), draws %.1f, layers %.1f, "
                  "uploads %.2f, fill %.2f Mpx",
                  frames(), median(), percentile(95), percentile(100), threadPercentile(50), threadPercentile(95),
                  threadPercentile(100), meanDrawRuns(), maxDrawRuns(), mean(&FrameSample::draws),
                  mean(&FrameSample::layers), meanUploads(), mean(&FrameSample::fill) / 1e6);
    return line;
}

}  // namespace platform
