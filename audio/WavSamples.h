// Sample data of an event: one channel of float samples at the file's rate.
#pragma once

#include "audio/SoundResult.h"

#include <string>
#include <vector>

namespace sound {

struct SampleData {
    std::vector<float> frames;
    int rate = 0;
};

// Reads a WAV file and converts it to mono float: FileNotFound, SampleBad or Ok.
Result LoadWavMono(const std::string& path, SampleData* out);

} // namespace sound
