// Quaternion rotation matrix and its saved block.
#include "core/Quaternion.h"

#include "core/Serializer.h"

Matrix33 Quaternion::ToMatrix() const
{
    Matrix33 result;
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
    return result;
}

void Quaternion::Serialize(Writer& writer) const
{
    // Saved files head quaternions "Vec3" too; they are read by position.
    writer.BeginComponent("Vec3");
    writer.WriteFloat("r_", r);
    writer.WriteFloat("i_", i);
    writer.WriteFloat("j_", j);
    writer.WriteFloat("k_", k);
    writer.EndBlock();
}

void Quaternion::Deserialize(Reader& reader)
{
    std::string first;
    std::string second;
    reader.ReadLine(first, second);
    r = reader.ReadFloat();
    i = reader.ReadFloat();
    j = reader.ReadFloat();
    k = reader.ReadFloat();
    reader.ReadLine(first, second);
}
