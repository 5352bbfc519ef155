// Matrix34: Matrix33 rotation + Vec3 translation; TransformPoint, FromGlm/ToGlm (glm::mat3x4); "Matrix34" block.
#pragma once

#include <glm/mat3x4.hpp>

#include "core/Matrix33.h"
#include "core/Vec3.h"

class Writer;
class Reader;

struct Matrix34 {
    Matrix33 rotation;
    Vec3 translation;

    // rotation × v + translation.
    Vec3 TransformPoint(const Vec3& v) const;

    // glm's 3×4 matrix: column c holds row c of the rotation in its first
    // three values and translation component c in its fourth.
    [[nodiscard]] static Matrix34 FromGlm(const glm::mat3x4& g);
    glm::mat3x4 ToGlm() const;

    // Block "Matrix34": nine empty-key floats, then the translation as a nested "Vec3" block.
    void Serialize(Writer& writer) const;
    // Header, nine floats, the Vec3, closing line.
    void Deserialize(Reader& reader);
};

inline bool operator==(const Matrix34& a, const Matrix34& b)
{
    return a.rotation == b.rotation && a.translation == b.translation;
}
