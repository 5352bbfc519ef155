// The empty section.
#include "gameplay/minigames/NullObjective.h"

#include "core/Serializer.h"

NullObjective::NullObjective() : Objective("", 10)
{}

void NullObjective::Serialize(Writer& writer)
{
    WriteObjectiveKey(writer, Key);
    writer.WriteInt("Runtime", Runtime);
}

void NullObjective::Deserialize(Reader& reader)
{
    Runtime = reader.ReadInt();
}

Objective* CreateNullObjective()
{
    return new NullObjective();
}
