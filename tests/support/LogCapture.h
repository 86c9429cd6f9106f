/*
 * Swaps in a log sink that appends to lines and puts the previous one back on destruction, so
 * nested captures must end in reverse order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace testing_support {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() : _previous(platform::setLogSink([this](const std::string& line) { lines.push_back(line); })) {}
    ~LogCapture() { platform::setLogSink(std::move(_previous)); }
    // The sink holds this, so the object must stay where it was built.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    platform::LogSink _previous;
};

}  // namespace testing_support
