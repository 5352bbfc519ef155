// The one random sequence of the whole program: a 15-bit linear congruential
// generator, so every range formula sees values 0 to 32767 on every platform.
#pragma once

constexpr int RandomMax = 32767;

void SeedRandom(unsigned seed);
// Next value in 0..32767.
int Random();
// min + Random() * (max - min) / 32767; draws nothing when min == max.
float RandomRange(float min, float max);
int RandomRangeInt(int min, int max);
