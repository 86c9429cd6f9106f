#pragma once
#include <sstream>
#include <string>

namespace platform {

// Plain lines on the debug output, as the game has always logged.
void logLine(const std::string& line);

template <class... Args>
void log(const Args&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    logLine(out.str());
}

}  // namespace platform
