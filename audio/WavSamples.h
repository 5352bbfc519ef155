// Sample data of an event: one channel of float samples at the file's rate.
#pragma once

#include "audio/SoundResult.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sound {

struct SampleData {
    std::vector<float> frames;
    int rate = 0;
};

// Largest WAV data chunk read (the game's longest tune is about 1 MB).
constexpr size_t MaxSampleBytes = size_t(32) * 1024 * 1024;

// The length the file's RIFF header gives its "data" chunk, found without
// reading the samples; false when the header or the chunk is not there.
bool DeclaredWavDataBytes(const std::string& path, size_t* bytes);

// Reads a WAV file and converts it to mono float: FileNotFound, SampleBad or Ok.
// A data chunk past MaxSampleBytes is SampleBad, refused before anything is read.
Result LoadWavMono(const std::string& path, SampleData* out);

}  // namespace sound
