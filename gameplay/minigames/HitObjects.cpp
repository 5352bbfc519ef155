// The hit-anything section.
#include "gameplay/minigames/HitObjects.h"

// Supplies the banner, the ten-second length and the creation function.
HitObjects::HitObjects() : Objective("HIT STUFF, GET POINTS", 10)
{}

Objective* CreateHitObjects()
{
    return new HitObjects();
}
