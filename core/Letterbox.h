// The 16:9 letterboxed viewport inside a window of any size.
#pragma once

#include <cstdint>

struct Viewport {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

constexpr float WideAspect = 1.7777778f;

// Bars left and right when the window is wider than 16:9, else top and bottom.
Viewport ComputeLetterboxViewport(int32_t windowWidth, int32_t windowHeight);
