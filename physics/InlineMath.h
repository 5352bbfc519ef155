// Inline forms of the math types' products for the physics hot loops. Each
// evaluates exactly as Matrix33::MultiplyVector, Matrix34::TransformPoint and
// Matrix33::Multiply do (same terms, same order), so results are bit-equal.
#pragma once

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/Matrix33.h"
#include "core/Matrix34.h"
#include "core/Vec3.h"

namespace VornPhysics {

inline Vec3 Rotate(const Matrix33& r, const Vec3& v)
{
    const float* m = r.m;
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

inline Vec3 Place(const Matrix34& p, const Vec3& v)
{
    return Rotate(p.rotation, v) + p.translation;
}

// result = a × b.
#if defined(__SSE2__)
// Row r of the product as a[r][0] × b's row 0 + a[r][1] × row 1 + a[r][2] ×
// row 2, four lanes at a time (the fourth unused): the same sums, same order.
inline __m128 LoadMatrixRow(const float* row)
{
    const __m128 xy = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(row)));
    return _mm_movelh_ps(xy, _mm_load_ss(row + 2));
}

inline __m128 ProductRow(const float* aRow, __m128 b0, __m128 b1, __m128 b2)
{
    const __m128 first = _mm_mul_ps(_mm_set1_ps(aRow[0]), b0);
    const __m128 second = _mm_mul_ps(_mm_set1_ps(aRow[1]), b1);
    const __m128 third = _mm_mul_ps(_mm_set1_ps(aRow[2]), b2);
    return _mm_add_ps(_mm_add_ps(first, second), third);
}

inline void MultiplyInto(const Matrix33& a, const Matrix33& b, Matrix33& result)
{
    const __m128 b0 = LoadMatrixRow(b.m);
    const __m128 b1 = LoadMatrixRow(b.m + 3);
    const __m128 b2 = LoadMatrixRow(b.m + 6);
    const __m128 r0 = ProductRow(a.m, b0, b1, b2);
    const __m128 r1 = ProductRow(a.m + 3, b0, b1, b2);
    const __m128 r2 = ProductRow(a.m + 6, b0, b1, b2);
    float rows[12];
    _mm_storeu_ps(rows, r0);
    _mm_storeu_ps(rows + 3, r1);
    _mm_storeu_ps(rows + 6, r2);
    std::memcpy(result.m, rows, sizeof result.m);
}
#else
inline void MultiplyInto(const Matrix33& a, const Matrix33& b, Matrix33& result)
{
    Matrix33 product;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            product.m[3 * row + col] =
                a.m[3 * row + 0] * b.m[0 + col] + a.m[3 * row + 1] * b.m[3 + col] + a.m[3 * row + 2] * b.m[6 + col];
        }
    }
    result = product;
}
#endif

}  // namespace VornPhysics
