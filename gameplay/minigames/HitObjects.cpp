// The hit-anything section.
#include "gameplay/minigames/HitObjects.h"

HitObjects::HitObjects() : Objective("HIT STUFF, GET POINTS", 10)
{}

void HitObjects::Serialize(Writer& writer)
{
    WriteObjectiveKey(writer, Key);
}

Objective* CreateHitObjects()
{
    return new HitObjects();
}
