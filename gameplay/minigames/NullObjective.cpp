// The empty section.
#include "gameplay/minigames/NullObjective.h"

#include "objects/FieldList.h"

// Creates a ten-second section with no banner text and describes Runtime as its field.
NullObjective::NullObjective() : Objective("", 10)
{}

void NullObjective::DescribeFields(FieldList& fields)
{
    fields.Int("Runtime", &Runtime);
}

Objective* CreateNullObjective()
{
    return new NullObjective();
}
