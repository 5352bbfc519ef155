// WAV reading through SDL, converted to the mixer's mono float format.
#include "audio/WavSamples.h"

#include <SDL.h>

#include <cstring>
#include <fstream>

namespace sound {

Result LoadWavMono(const std::string& path, SampleData* out)
{
    // Opening the file first tells a missing file from a bad one; SDL_LoadWAV reports both in the
    // same way.
    if (!std::ifstream(path, std::ios::binary)) {
        return Result::FileNotFound;
    }
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        return Result::SampleBad;
    }

    SDL_AudioCVT cvt;
    // The source and target rates are equal, so only the sample format and channel count change.
    // The mixer allows for the rate when it steps through the frames.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, format.freq) < 0) {
        SDL_FreeWAV(buffer);
        return Result::SampleBad;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 bytes of
    // 16-bit mono become 2000 bytes of float.
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        return Result::SampleBad;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;

    // `out` is first touched here, past every failure return, so a failed load leaves it
    // unchanged.
    out->rate = format.freq;
    out->frames.resize(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(out->frames.data(), work.data(), out->frames.size() * sizeof(float));
    return Result::Ok;
}

} // namespace sound
