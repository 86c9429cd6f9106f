#pragma once
#include <functional>
#include <sstream>
#include <string>

namespace platform {

// Plain lines on the debug output, as the game has always logged.
void logLine(const std::string& line);

// Where the lines go instead (tests capture them); nullptr restores stderr. Returns the old sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

template <class... Args>
void log(const Args&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    logLine(out.str());
}

}  // namespace platform
