// Rotation-plus-translation matrix: point transform, glm conversion, saved block.
#include "core/Matrix34.h"

#include <glm/glm.hpp>

#include "core/Serializer.h"

// Rotates a point and then translates it, and carries the same twelve floats to and from glm and
// the saved text. FromGlm and ToGlm share one layout, so converting there and back gives the same
// values. Serialize and Deserialize both handle the rotation before the translation, and that
// order must stay matched.
Vec3 Matrix34::TransformPoint(const Vec3& v) const
{
    return rotation.MultiplyVector(v) + translation;
}

Matrix34 Matrix34::FromGlm(const glm::mat3x4& g)
{
    Matrix34 result;
    // glm indexes the column first, so g[1][3] is the fourth value of column 1, which is
    // translation y.
    const float t[3] = {g[0][3], g[1][3], g[2][3]};
    for (int c = 0; c < 3; ++c) {
        result.rotation.m[3 * c + 0] = g[c][0];
        result.rotation.m[3 * c + 1] = g[c][1];
        result.rotation.m[3 * c + 2] = g[c][2];
    }
    result.translation = {t[0], t[1], t[2]};
    return result;
}

glm::mat3x4 Matrix34::ToGlm() const
{
    glm::mat3x4 g(1.0f);
    const float t[3] = {translation.x, translation.y, translation.z};
    for (int c = 0; c < 3; ++c) {
        g[c][0] = rotation.m[3 * c + 0];
        g[c][1] = rotation.m[3 * c + 1];
        g[c][2] = rotation.m[3 * c + 2];
        g[c][3] = t[c];
    }
    return g;
}

void Matrix34::Serialize(Writer& writer) const
{
    writer.BeginComponent("Matrix34");
    for (float value : rotation.m) {
        writer.WriteFloat("", value);
    }
    translation.Serialize(writer);
    writer.EndBlock();
}

void Matrix34::Deserialize(Reader& reader)
{
    std::string first;
    std::string second;
    reader.ReadLine(first, second);
    for (float& value : rotation.m) {
        value = reader.ReadFloat(value);
    }
    translation.Deserialize(reader);
    reader.ReadLine(first, second);
}
