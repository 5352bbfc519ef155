// 3×3 matrix products, z rotation, inverse and the saved block.
#include "core/Matrix33.h"

#include <cmath>

#include "core/Serializer.h"

// Computes 3×3 products, inverses, z rotations and the saved text of the row-major array m.
// Multiply and Inverse build their answer in a local matrix and copy it out last, so the output
// may be an operand. Vectors are columns, so a.Multiply(b, r) gives a matrix that applies b first
// and then a. Serialize and Deserialize walk the nine floats in the same order, which matters
// because values are read by position.
void Matrix33::Multiply(const Matrix33& other, Matrix33& result) const
{
    Matrix33 product;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            product.m[3 * row + col] = m[3 * row + 0] * other.m[0 + col] + m[3 * row + 1] * other.m[3 + col] +
                                       m[3 * row + 2] * other.m[6 + col];
        }
    }
    result = product;
}

Vec3 Matrix33::MultiplyVector(const Vec3& v) const
{
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

void Matrix33::RotationZ(Matrix33& result, float angleDegrees)
{
    // Degrees become radians here. For 90, c is about 0 and s is 1, so (1, 0, 0) turns to about
    // (0, 1, 0).
    const float a = angleDegrees * 3.1415927f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    result = Matrix33{};
    result.m[0] = c;
    result.m[1] = -s;
    result.m[3] = s;
    result.m[4] = c;
}

bool Matrix33::Inverse(Matrix33& result) const
{
    const float d = m[0] * m[4] * m[8] + m[3] * m[7] * m[2] + m[1] * m[6] * m[5] -
                    (m[1] * m[3] * m[8] + m[6] * m[4] * m[2] + m[0] * m[7] * m[5]);
    // Must come before the division below; only an exact zero is refused.
    if (d == 0.0f) {
        return false;
    }
    const float inv = 1.0f / d;
    Matrix33 adj;
    // Each entry is the cofactor of the mirrored element, divided by d. For the diagonal 2, 4, 5,
    // d is 40 and this entry is 20 / 40 = 0.5.
    adj.m[0] = (m[8] * m[4] - m[5] * m[7]) * inv;
    adj.m[1] = (m[2] * m[7] - m[1] * m[8]) * inv;
    adj.m[2] = (m[1] * m[5] - m[4] * m[2]) * inv;
    adj.m[3] = (m[6] * m[5] - m[8] * m[3]) * inv;
    adj.m[4] = (m[8] * m[0] - m[2] * m[6]) * inv;
    adj.m[5] = (m[2] * m[3] - m[5] * m[0]) * inv;
    adj.m[6] = (m[3] * m[7] - m[4] * m[6]) * inv;
    adj.m[7] = (m[1] * m[6] - m[0] * m[7]) * inv;
    adj.m[8] = (m[4] * m[0] - m[1] * m[3]) * inv;
    result = adj;
    return true;
}

Matrix33 Matrix33::Scaled(float s) const
{
    Matrix33 result;
    for (int n = 0; n < 9; ++n) {
        result.m[n] = m[n] * s;
    }
    return result;
}

void Matrix33::Serialize(Writer& writer) const
{
    writer.BeginComponent("Matrix33");
    for (float value : m) {
        writer.WriteFloat("", value);
    }
    writer.EndBlock();
}

void Matrix33::Deserialize(Reader& reader)
{
    std::string first;
    std::string second;
    reader.ReadLine(first, second);
    for (float& value : m) {
        value = reader.ReadFloat(value);
    }
    reader.ReadLine(first, second);
}
