// Paying points as bubbles that fly to the player's score text.
#include "gameplay/players/CharacterController.h"

void CharacterController::SpawnPointBubbles(int32_t points, Vec3 position)
{
    (void)points;
    (void)position;
}
