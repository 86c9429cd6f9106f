#pragma once
#include <string>

struct Mix_Chunk;

namespace platform {

// Reads a sound file into a chunk of the open mixer's format, with the samples the mixer's own
// loader gives. A WAV file is converted a piece at a time into one buffer of the chunk's final
// size: the mixer's loader converts the whole file in a buffer sized for its widest step, up to 16
// times the file (a mono 22 kHz file played as stereo at 44 kHz: 11 MB for a 16 s track). Other
// kinds of file go through the mixer's loader. Any thread.
class SoundLoader {
public:
    // The chunk (Mix_FreeChunk frees it and its samples), or null with SDL's error set.
    static Mix_Chunk* load(const std::string& file);

    // Input frames converted at a time (a whole multiple of the rates' step).
    static constexpr int kPieceFrames = 16384;
};

}  // namespace platform
