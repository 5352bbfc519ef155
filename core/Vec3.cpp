// Saving and reading a Vec3 as a nested block.
#include "core/Vec3.h"

#include "core/Serializer.h"

// Turns a vector into five text lines and back by position, so both methods must keep the same
// line order; the header and closing line are read only to step past them.
void Vec3::Serialize(Writer& writer) const
{
    writer.BeginComponent("Vec3");
    writer.WriteFloat("x_", x);
    writer.WriteFloat("y_", y);
    writer.WriteFloat("z_", z);
    writer.EndBlock();
}

void Vec3::Deserialize(Reader& reader)
{
    std::string first;
    std::string second;
    reader.ReadLine(first, second);
    x = reader.ReadFloat(x);
    y = reader.ReadFloat(y);
    z = reader.ReadFloat(z);
    reader.ReadLine(first, second);
}
