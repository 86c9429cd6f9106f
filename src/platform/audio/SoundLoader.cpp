#include "platform/audio/SoundLoader.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace platform {

namespace {

// SDL's converters go 16 bytes at a time from the start of their buffer and a sample at a time
// over what is left at its end, which they may round apart: a piece that starts on a multiple of
// 16 bytes, in and out, rounds each sample as the whole file's conversion does.
constexpr Sint64 kAlignBytes = 16;

// How many frames either way of a frame SDL's resampler reads (its padding, and some to spare).
Sint64 resamplerReach(int fromRate, int toRate) {
    if (fromRate == toRate) return 0;
    return 256 * std::max(1, (fromRate + toRate - 1) / toRate) + 16;
}

Sint64 roundUp(Sint64 value, Sint64 step) {
    return (value + step - 1) / step * step;
}

// The mixer's own loader, its samples fitted to their length (it keeps its whole conversion
// buffer).
Mix_Chunk* loadThroughMixer(const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk && chunk->allocated && chunk->alen > 0) {
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fitted);
    }
    return chunk;
}

// The samples converted to the `to` format into a buffer of their final size (SDL_malloc'd), or
// null with SDL's error set. Each piece is converted with the frames the resampler reads on
// either side of it, and only the piece's own output is kept, so that every output frame is
// worked out from the same input as in one conversion of the whole.
Uint8* convertInPieces(const SDL_AudioSpec& from, const Uint8* samples, Uint32 length,
                       const SDL_AudioSpec& to, Uint32& convertedLength) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format, to.channels, to.freq) < 0)
        return nullptr;
    const Sint64 inFrame = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
    const Sint64 outFrame = SDL_AUDIO_BITSIZE(to.format) / 8 * to.channels;
    const Sint64 frames = length / inFrame;
    // The resampler counts a piece's output frames from its first input frame: pieces start on
    // a multiple of the input frames that make a whole number of output frames, times the
    // alignment (so that they start on it in and out).
    const Sint64 step = from.freq / std::gcd(from.freq, to.freq) * kAlignBytes;
    const auto outputAt = [&](Sint64 frame) { return frame * to.freq / from.freq; };
    const Sint64 context = roundUp(resamplerReach(from.freq, to.freq), step);
    const Sint64 piece = roundUp(SoundLoader::kPieceFrames, step);
    Sint64 capacity = outputAt(frames) * outFrame;
    if (capacity > SDL_MAX_UINT32) {
        SDL_SetError("the sound is too long");
        return nullptr;
    }
    Uint8* converted = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(capacity)));
    // Zeroed as the mixer's own conversion buffer is.
    Uint8* work = static_cast<Uint8*>(
        SDL_calloc(1, static_cast<size_t>((std::min(frames, piece) + 2 * context) * inFrame * cvt.len_mult)));
    if (!converted || !work) {
        SDL_free(converted);
        SDL_free(work);
        SDL_OutOfMemory();
        return nullptr;
    }
    Sint64 written = 0;
    for (Sint64 start = 0; start < frames; start += piece) {
        const Sint64 end = std::min(frames, start + piece);
        const Sint64 first = std::max<Sint64>(0, start - context);
        const Sint64 last = std::min(frames, end + context);
        cvt.buf = work;
        cvt.len = static_cast<int>((last - first) * inFrame);
        std::memcpy(work, samples + first * inFrame, static_cast<size_t>(cvt.len));
        if (SDL_ConvertAudio(&cvt) < 0) {
            SDL_free(converted);
            SDL_free(work);
            return nullptr;
        }
        const Sint64 skip = std::min<Sint64>((outputAt(start) - outputAt(first)) * outFrame, cvt.len_cvt);
        Sint64 take = cvt.len_cvt - skip;  // the last piece: all to the end
        if (end < frames) take = std::min(take, (outputAt(end) - outputAt(start)) * outFrame);
        if (written + take > capacity) {
            auto* grown = static_cast<Uint8*>(SDL_realloc(converted, static_cast<size_t>(written + take)));
            if (!grown) {
                SDL_free(converted);
                SDL_free(work);
                SDL_OutOfMemory();
                return nullptr;
            }
            converted = grown;
            capacity = written + take;
        }
        std::memcpy(converted + written, work + skip, static_cast<size_t>(take));
        written += take;
    }
    SDL_free(work);
    if (written < capacity && written > 0) {
        if (void* fitted = SDL_realloc(converted, static_cast<size_t>(written)))
            converted = static_cast<Uint8*>(fitted);
    }
    convertedLength = static_cast<Uint32>(written);
    return converted;
}

bool startsLikeWav(SDL_RWops* source) {
    char magic[4] = {};
    const bool wav = SDL_RWread(source, magic, 1, sizeof magic) == sizeof magic &&
                     (std::memcmp(magic, "RIFF", 4) == 0 || std::memcmp(magic, "WAVE", 4) == 0);
    SDL_RWseek(source, 0, RW_SEEK_SET);
    return wav;
}

}  // namespace

Mix_Chunk* SoundLoader::load(const std::string& file) {
    SDL_AudioSpec mixer{};
    int channels = 0;
    if (!Mix_QuerySpec(&mixer.freq, &mixer.format, &channels)) {
        SDL_SetError("the mixer is not open");
        return nullptr;
    }
    mixer.channels = static_cast<Uint8>(channels);
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (!source) return nullptr;
    if (!startsLikeWav(source)) {
        SDL_RWclose(source);
        return loadThroughMixer(file);
    }
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(source, 1, &spec, &samples, &length)) return nullptr;
    if (spec.format != mixer.format || spec.channels != mixer.channels || spec.freq != mixer.freq) {
        Uint32 convertedLength = 0;
        Uint8* converted = convertInPieces(spec, samples, length, mixer, convertedLength);
        SDL_free(samples);
        if (!converted) return nullptr;
        samples = converted;
        length = convertedLength;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, length);
    if (!chunk) {
        SDL_free(samples);
        return nullptr;
    }
    chunk->allocated = 1;  // the samples are SDL_malloc'd: Mix_FreeChunk frees them with the chunk
    return chunk;
}

}  // namespace platform
