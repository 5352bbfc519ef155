// Inline forms of the math types' products for the physics hot loops. Each
// evaluates exactly as Matrix33::MultiplyVector, Matrix34::TransformPoint and
// Matrix33::Multiply do (same terms, same order), so results are bit-equal.
#pragma once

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

}  // namespace VornPhysics
