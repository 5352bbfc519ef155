// WAV reading through SDL, converted to the mixer's mono float format.
#include "audio/WavSamples.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace sound {
namespace {

// Loads a sample in two passes: a walk over the chunk headers finds the declared data length, and
// only if that is within the limit does SDL read and convert the file. The caller's SampleData is
// written only once everything has succeeded.
uint32_t LittleEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

bool DeclaredWavDataBytes(const std::string& path, size_t* bytes)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char riff[12];
    if (!file.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return false;
    }
    unsigned char chunk[8];
    // Ends without success when fewer than 8 bytes are left for a chunk header.
    while (file.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const uint32_t length = LittleEndian32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            *bytes = length;
            return true;
        }
        // Chunks are padded to an even length.
        file.seekg(std::streamoff(length) + std::streamoff(length & 1u), std::ios::cur);
    }
    return false;
}

Result LoadWavMono(const std::string& path, SampleData* out)
{
    // Tried first to tell a missing file from a bad one, as a failed SDL_LoadWAV gives SampleBad
    // for both.
    if (!std::ifstream(path, std::ios::binary)) {
        return Result::FileNotFound;
    }
    size_t declared = 0;
    if (!DeclaredWavDataBytes(path, &declared) || declared > MaxSampleBytes) {
        return Result::SampleBad;
    }
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        return Result::SampleBad;
    }

    SDL_AudioCVT cvt;
    // Source and target rates are the same, so only the format and channel count change; the
    // mixer's step makes up for the rate.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, format.freq) < 0) {
        SDL_FreeWAV(buffer);
        return Result::SampleBad;
    }
    // SDL converts in place, so the buffer needs room for growth: 1000 bytes of 16-bit mono become
    // 2000 bytes of float.
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    // Freed as soon as it is copied, so the returns below have nothing to release.
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        return Result::SampleBad;
    }
    // len_cvt is set by the conversion, so without one the input length stands.
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;

    out->rate = format.freq;
    out->frames.resize(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(out->frames.data(), work.data(), out->frames.size() * sizeof(float));
    return Result::Ok;
}

}  // namespace sound
