// A tune as text: a melody of "note:length" tokens ("D5:2", "F#4:1", "r:1"
// for a rest) and a chord line of "chord:length" tokens ("Dm:6", "A:3"),
// lengths in beats of the tune's unit (an eighth note).
#pragma once

#include "Synth.h"

namespace sfx {

enum class Groove { Jig, Reel };  // 6/8 or 4/4 in eighths

enum class Lead { Squeezebox, Fiddle, Whistle };

struct Score {
    const char* melody;
    const char* chords;
    Groove groove;
    Lead lead;
    float unitsPerMinute;  // eighth notes per minute
};

// Renders the tune as one seamless loop: tails past the end wrap to the start.
Sound RenderLoop(const Score& score, std::uint32_t seed);

}  // namespace sfx
