// Random sequence: state = state * 214013 + 2531011, value = (state >> 16) & 0x7FFF.
#include "core/Random.h"

#include <cstdint>

namespace {
// One state serves both range functions, so a draw by one caller shifts the values that later
// callers get.
uint32_t randomState = 1;
}

void SeedRandom(unsigned seed)
{
    randomState = seed;
}

int Random()
{
    // Unsigned arithmetic wraps by definition. From state 1 this gives 2745024, and the value
    // returned is 41.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

float RandomRange(float min, float max)
{
    if (min == max)
        return min;
    return min + static_cast<float>(Random()) * (max - min) / static_cast<float>(RandomMax);
}

int RandomRangeInt(int min, int max)
{
    if (min == max)
        return min;
    // Integer division truncates, so max comes up only when the draw is 32767.
    return min + Random() * (max - min) / RandomMax;
}
