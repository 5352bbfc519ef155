// Inline forms of the math types' products for the physics hot loops. Each
// evaluates exactly as Matrix33::MultiplyVector, Matrix34::TransformPoint and
// Matrix33::Multiply do (same terms, same order), so results are bit-equal.
#pragma once

#include "core/Matrix33.h"
#include "core/Matrix34.h"
#include "core/Quaternion.h"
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

// The rotation of a quaternion, as Quaternion::ToMatrix writes it.
inline void QuaternionToMatrix(const Quaternion& q, Matrix33& result)
{
    const float r = q.r;
    const float i = q.i;
    const float j = q.j;
    const float k = q.k;
    float* m = result.m;
    m[0] = 1.0f - 2.0f * j * j - 2.0f * k * k;
    m[1] = 2.0f * i * j - 2.0f * r * k;
    m[2] = 2.0f * i * k + 2.0f * r * j;
    m[3] = 2.0f * i * j + 2.0f * r * k;
    m[4] = 1.0f - 2.0f * i * i - 2.0f * k * k;
    m[5] = 2.0f * j * k - 2.0f * r * i;
    m[6] = 2.0f * i * k - 2.0f * r * j;
    m[7] = 2.0f * j * k + 2.0f * r * i;
    m[8] = 1.0f - 2.0f * i * i - 2.0f * j * j;
}

}  // namespace VornPhysics
