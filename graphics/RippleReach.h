// Where on screen the wave pass can move a pixel: the band around the ring
// that runs out from the wave centre. Outside it the ripple's shift is far
// below the precision of a texture coordinate, so the pass shows the
// framebuffer unchanged there.
#pragma once

#include "core/Letterbox.h"
#include "core/Vec3.h"

#include <vector>

// The wave shader's terms (wave_frag.glsl), in screen heights and seconds.
constexpr float WaveAspect = 16.0f / 9.0f;
constexpr float WaveRingSpeed = 0.9f;
constexpr float WaveRingWidth = 0.06f;
// Ring widths from the ring past which exp(-band * band) * Strength is below
// 5e-13, under half a float step of any texture coordinate at a pixel centre
// (all at least 2^-12): the shifted coordinate is the unshifted one.
constexpr float WaveReachInWidths = 5.0f;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Rectangles in window pixels (GL's, from the bottom) that hold every pixel
// of the viewport the wave with this centre (0..1 screen terms) and clock can
// move; the rest of the viewport it leaves as it is.
std::vector<PixelRect> RippleReach(const Viewport& viewport, const Vec3& centre, float gTime);
