// The layout builder: any document, built into a room in one of the play modes (the first byte)
// and played for a few frames, never crashes and leaves nothing running once taken down.
#include "fuzz/FuzzRoom.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz_support::quietLog();
    if (size == 0) return 0;
    static fuzz_support::RoomWorld world;
    world.play(fuzz_support::textOf(data + 1, size - 1), data[0], 5);
    return 0;
}
