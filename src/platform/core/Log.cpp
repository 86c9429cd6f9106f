/*
 * Passes each line to one replaceable sink, or to stderr while none is set.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

namespace {
// Built on first use, so static initialisers can log too.
LogSink& sink() {
    static LogSink current;
    return current;
}
}  // namespace

void logLine(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink next) {
    LogSink old = std::move(sink());
    sink() = std::move(next);
    return old;
}

}  // namespace platform
