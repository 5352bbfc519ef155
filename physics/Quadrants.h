// The quadtree's split rule: how deep it goes, when a node is split, and
// which of a node's quadrants an entry reaches.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "core/Vec3.h"
#include "physics/Detection.h"

namespace VornPhysics {

// Nodes down to this depth are split when they hold enough entries; their
// children (one depth further) never are.
constexpr int32_t QuadTreeMaxDepth = 4;
constexpr size_t QuadTreeSplitThreshold = 10;

// Bit k set: the entry reaches quadrant k of a node with this centre
// (0 right-up, 1 right-down, 2 left-up, 3 left-down), where right means
// x + reach >= centre.x, left centre.x >= x - reach, and so on.
inline uint32_t QuadrantsReached(const ReachBounds& b, float centreX, float centreY)
{
#if defined(__SSE2__)
    // Lanes (right, left, up, down): bounds >= centre on the even lanes,
    // bounds <= centre on the odd ones.
    const __m128 sides = _mm_load_ps(&b.right);
    const __m128 c = _mm_set_ps(centreY, centreY, centreX, centreX);
    const uint32_t sidesReached = (static_cast<uint32_t>(_mm_movemask_ps(_mm_cmpge_ps(sides, c))) & 0x5u) |
                                  (static_cast<uint32_t>(_mm_movemask_ps(_mm_cmple_ps(sides, c))) & 0xau);
#else
    const uint32_t sidesReached = (b.right >= centreX ? 1u : 0u) | (centreX >= b.left ? 2u : 0u) |
                                  (b.up >= centreY ? 4u : 0u) | (centreY >= b.down ? 8u : 0u);
#endif
    // From (right, left, up, down) to the four quadrants.
    static constexpr uint8_t quadrants[16] = {0, 0, 0, 0, 0, 1, 4, 5, 0, 2, 8, 10, 0, 3, 12, 15};
    return quadrants[sidesReached];
}

}  // namespace VornPhysics
