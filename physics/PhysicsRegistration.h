// Registers the physics components, the force-generator scripts, the mouse
// object's body and the save hooks of the force-generator holder.
#pragma once

void RegisterPhysicsTypes();
