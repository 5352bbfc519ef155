// Writes a sound as a 16-bit mono PCM WAV file.
#pragma once

#include "Synth.h"

#include <string>

namespace sfx {

bool WriteWav(const std::string& path, const Sound& sound);

}  // namespace sfx
