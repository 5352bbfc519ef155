// Quaternion saved block.
#include "core/Quaternion.h"

#include "core/Serializer.h"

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
    r = reader.ReadFloat(r);
    i = reader.ReadFloat(i);
    j = reader.ReadFloat(j);
    k = reader.ReadFloat(k);
    reader.ReadLine(first, second);
}
