// The art library's manifest: any file loads without a crash, and every symbol it holds can be
// made, with its pictures and clip frames, within the library's bounds.
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "platform/display/MovieClip.h"
#include "platform/library/Library.h"
#include "support/HeadlessStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    static testing_support::HeadlessStage h;
    platform::Library library;
    library.loadManifestText(fuzz_support::textOf(data, size), "fuzz");
    for (const auto& name : library.names()) {
        auto made = library.create(name);
        if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(made)) {
            clip->gotoAndStop(clip->totalFrames());
            (void)clip->getBounds(clip.get());
        } else if (made) {
            (void)made->getBounds(made.get());
        }
        (void)library.pixels(name);
    }
    return 0;
}
