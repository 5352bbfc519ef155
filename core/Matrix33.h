// Matrix33: m[9] row-major (index 3*row+col), identity by default; Multiply, MultiplyVector, RotationZ, Inverse,
// Scaled; "Matrix33" block.
#pragma once

#include "core/Vec3.h"

class Writer;
class Reader;

struct Matrix33 {
    float m[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    constexpr Matrix33() = default;

    // result = this × other; result may alias either operand.
    void Multiply(const Matrix33& other, Matrix33& result) const;
    // this × v.
    Vec3 MultiplyVector(const Vec3& v) const;
    // result = identity turned about z by the angle in degrees.
    static void RotationZ(Matrix33& result, float angleDegrees);
    // Adjugate over the determinant. False, and result untouched, when the
    // determinant is exactly zero. result may alias this.
    bool Inverse(Matrix33& result) const;
    // A copy with every element multiplied by s.
    Matrix33 Scaled(float s) const;

    // Block "Matrix33" with nine empty-key floats in storage order.
    void Serialize(Writer& writer) const;
    // Header, nine floats, closing line.
    void Deserialize(Reader& reader);
};

inline bool operator==(const Matrix33& a, const Matrix33& b)
{
    for (int n = 0; n < 9; ++n) {
        if (a.m[n] != b.m[n]) {
            return false;
        }
    }
    return true;
}

// The identity, ready from constant initialisation.
inline constexpr Matrix33 IdentityMatrix33{};
