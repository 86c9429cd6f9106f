#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/display/PixelData.h"
#include "platform/render/PngWriter.h"

// What every fuzz target shares: the input as text, and a quiet log (the readers log every bad
// field, and printing them would slow the run down a hundredfold). FUZZ_LOG=1 shows the lines.
namespace fuzz_support {

inline std::string textOf(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void quietLog() {
    if (const char* shown = std::getenv("FUZZ_LOG"); shown && std::string_view(shown) == "1") return;
    platform::setLogSink([](const std::string&) {});
}

// A failed check of a target: an abort, so libFuzzer keeps the input.
[[noreturn]] inline void fault(const std::string& what) {
    platform::setLogSink(nullptr);
    platform::logLine("fuzz: " + what);
    std::abort();
}

// A small picture file, for the files a reader goes on to load.
inline void writePicture(const std::string& path) {
    platform::writePng(*platform::PixelData::create(8, 8, 0xFF336699), path);
}

// Runs the completions of reads made at once (synchronous asset files) until `done` holds; a
// fault when it never does, since nothing else is left to wait for.
template <class Done>
void drainUntil(platform::MainThreadQueue& queue, Done done, const char* what) {
    for (int round = 0; round < 100; ++round) {
        if (done()) return;
        queue.drain();
    }
    if (!done()) fault(std::string(what) + " never finished");
}

}  // namespace fuzz_support
