// The wide boxes' pair bits eight rows at a time, on processors with AVX2:
// the same operations in the same order as the four-lane version, so every
// lane comes out bit for bit the same.
#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Tests the scene's rows against a set of wide boxes and leaves two words of bits per row, one bit
// per box. FillWideBoxBitsEightLanes is the way in; it returns false with the scene untouched when
// eight lanes are not built in, not supported or not allowed, and the bits are then still to be
// filled. Otherwise FillEightLanes spreads each box over eight lanes once, then walks the rows in
// eights with the boxes in the inner loop. bigNarrow gets the pairs that pass the reach and group
// tests, bigKept those that also pass the sphere early out.
#define BRINEWHIRL_EIGHT_LANES 1
#endif

#include "physics/Collider.h"
#include "physics/Detection.h"

namespace VornPhysics {

namespace {
// Read at every fill, so a change takes effect at the next one.
bool eightLanesAllowed = true;
}

void AllowEightLanes(bool allowed)
{
    eightLanesAllowed = allowed;
}

#if defined(BRINEWHIRL_EIGHT_LANES)

namespace {

// One wide box broadcast to eight lanes: its row's terms and those of the
// sphere early out that do not depend on the sphere.
struct EightLaneBox {
    __m256 x, y, z, reach;
    __m256i groups, bit;
    __m256 tx, ty, tz, absTx, absTy, absTz, base, conditioning;
    __m256 reachX, reachY, reachZ, rowLengthX, rowLengthY, rowLengthZ;
};

// The target attribute allows AVX2 instructions in this function alone, so it may run only after
// the processor check in FillWideBoxBitsEightLanes.
__attribute__((target("avx2"))) inline void MakeEightLaneBox(const DetectionScene& scene, uint32_t row, uint32_t slot,
                                                             EightLaneBox& w)
{
    const BoxFrame& frame = *scene.quickFrames[row];
    const Vec3& t = frame.world.translation;
    w.x = _mm256_set1_ps(scene.x[row]);
    w.y = _mm256_set1_ps(scene.y[row]);
    w.z = _mm256_set1_ps(scene.z[row]);
    w.reach = _mm256_set1_ps(scene.reach[row]);
    w.groups = _mm256_set1_epi32(static_cast<int>(scene.groupMasks[scene.group[row]]));
    // The slot is the box's bit number in the results: slot 3 gives 8. It must stay below 32.
    w.bit = _mm256_set1_epi32(static_cast<int>(1u << slot));
    w.tx = _mm256_set1_ps(t.x);
    w.ty = _mm256_set1_ps(t.y);
    w.tz = _mm256_set1_ps(t.z);
    w.absTx = _mm256_set1_ps(std::fabs(t.x));
    w.absTy = _mm256_set1_ps(std::fabs(t.y));
    w.absTz = _mm256_set1_ps(std::fabs(t.z));
    // Summed in the order the full sum starts with, so adding the sphere's terms later rounds the
    // same way.
    w.base = _mm256_set1_ps(1.0f + frame.reach.x + frame.reach.y + frame.reach.z);
    w.conditioning = _mm256_set1_ps(1e-4f * frame.conditioning);
    w.reachX = _mm256_set1_ps(frame.reach.x);
    w.reachY = _mm256_set1_ps(frame.reach.y);
    w.reachZ = _mm256_set1_ps(frame.reach.z);
    w.rowLengthX = _mm256_set1_ps(frame.rowLengths.x);
    w.rowLengthY = _mm256_set1_ps(frame.rowLengths.y);
    w.rowLengthZ = _mm256_set1_ps(frame.rowLengths.z);
}

__attribute__((target("avx2"))) inline __m256 Greater(__m256 a, __m256 b)
{
    // An ordered comparison: a NaN on either side gives false, so it never rules a pair out.
    return _mm256_cmp_ps(a, b, _CMP_GT_OQ);
}

__attribute__((target("avx2"))) void FillEightLanes(DetectionScene& scene, const uint32_t* wideRows, uint32_t slots)
{
    // One place for each bit of a 32-bit result lane; slots must not be larger.
    EightLaneBox wide[32];
    for (uint32_t slot = 0; slot < slots; ++slot) {
        MakeEightLaneBox(scene, wideRows[slot], slot, wide[slot]);
    }
    const size_t rows = scene.Size();
    // Clears the sign bit, which turns an AND into an absolute value.
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256i zero = _mm256_setzero_si256();
    // The last turn is a full eight too: 13 rows touch places 0 to 15, so every array used here
    // needs room up to the next multiple of eight.
    for (size_t s = 0; s < rows; s += 8) {
        const __m256 x = _mm256_loadu_ps(scene.x.data() + s);
        const __m256 y = _mm256_loadu_ps(scene.y.data() + s);
        const __m256 z = _mm256_loadu_ps(scene.z.data() + s);
        const __m256 reach = _mm256_loadu_ps(scene.reach.data() + s);
        const __m256 r = _mm256_loadu_ps(scene.radius.data() + s);
        const __m256i groupBit = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(scene.groupBit.data() + s));
        // Depends on the row only, so it is summed once outside the loop over the boxes.
        const __m256 centreSize = _mm256_add_ps(_mm256_add_ps(_mm256_and_ps(x, magnitude), _mm256_and_ps(y, magnitude)),
                                                _mm256_and_ps(z, magnitude));
        __m256i narrowBits = zero;
        __m256i keptBits = zero;
        for (uint32_t n = 0; n < slots; ++n) {
            const EightLaneBox& w = wide[n];
            // The reach test and the group test of the leaf rows.
            const __m256 span = _mm256_add_ps(w.reach, reach);
            // Apart on one axis is enough. Reaches 5 and 2 span 7: a distance of 8 is apart,
            // exactly 7 is not.
            const __m256 apart =
                _mm256_or_ps(_mm256_or_ps(Greater(_mm256_and_ps(_mm256_sub_ps(w.x, x), magnitude), span),
                                          Greater(_mm256_and_ps(_mm256_sub_ps(w.y, y), magnitude), span)),
                             Greater(_mm256_and_ps(_mm256_sub_ps(w.z, z), magnitude), span));
            // All ones in the lanes whose group the box's mask does not include.
            const __m256i untested = _mm256_cmpeq_epi32(_mm256_and_si256(w.groups, groupBit), zero);
            const __m256 passOver = _mm256_or_ps(apart, _mm256_castsi256_ps(untested));
            // The sphere early out, term for term.
            const __m256 ax = _mm256_and_ps(_mm256_sub_ps(x, w.tx), magnitude);
            const __m256 ay = _mm256_and_ps(_mm256_sub_ps(y, w.ty), magnitude);
            const __m256 az = _mm256_and_ps(_mm256_sub_ps(z, w.tz), magnitude);
            // One addition at a time, because float sums grouped differently can differ in the
            // last bit.
            __m256 size = _mm256_add_ps(centreSize, w.absTx);
            size = _mm256_add_ps(size, w.absTy);
            size = _mm256_add_ps(size, w.absTz);
            __m256 sum = _mm256_add_ps(w.base, r);
            sum = _mm256_add_ps(sum, ax);
            sum = _mm256_add_ps(sum, ay);
            sum = _mm256_add_ps(sum, az);
            sum = _mm256_add_ps(sum, size);
            // Grows with the coordinates: conditioning 1 and a sum of 200 widen each limit by
            // 0.02.
            const __m256 margin = _mm256_mul_ps(w.conditioning, sum);
            // Box reach 4, radius 2 and row length 1 with that margin give 6.02; a centre farther
            // out on this axis is away.
            const __m256 limitX = _mm256_add_ps(_mm256_add_ps(w.reachX, _mm256_mul_ps(r, w.rowLengthX)), margin);
            const __m256 limitY = _mm256_add_ps(_mm256_add_ps(w.reachY, _mm256_mul_ps(r, w.rowLengthY)), margin);
            const __m256 limitZ = _mm256_add_ps(_mm256_add_ps(w.reachZ, _mm256_mul_ps(r, w.rowLengthZ)), margin);
            const __m256 away =
                _mm256_or_ps(_mm256_or_ps(Greater(ax, limitX), Greater(ay, limitY)), Greater(az, limitZ));
            // andnot inverts its first operand, so the box's bit is added only in lanes not passed
            // over.
            narrowBits = _mm256_or_si256(narrowBits, _mm256_andnot_si256(_mm256_castps_si256(passOver), w.bit));
            // The same mask with the early out added, so a bit kept here is also set in
            // narrowBits.
            keptBits = _mm256_or_si256(keptBits,
                                       _mm256_andnot_si256(_mm256_castps_si256(_mm256_or_ps(passOver, away)), w.bit));
        }
        // Whole words are replaced, so no bits from an earlier fill remain in these rows.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(scene.bigNarrow.data() + s), narrowBits);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(scene.bigKept.data() + s), keptBits);
    }
}

}  // namespace

bool FillWideBoxBitsEightLanes(DetectionScene& scene, const uint32_t* wideRows, uint32_t slots)
{
    // The processor is asked once, at the first call, and the answer is kept.
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    if (!available || !eightLanesAllowed) {
        return false;
    }
    FillEightLanes(scene, wideRows, slots);
    return true;
}

#else

bool FillWideBoxBitsEightLanes(DetectionScene&, const uint32_t*, uint32_t)
{
    // The same answer as a refusal above, so callers need no platform check of their own.
    return false;
}

#endif

}  // namespace VornPhysics
