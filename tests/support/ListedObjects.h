// Empties the object list between tests, so that nothing an earlier test
// listed is drawn, updated or found again.
#pragma once

#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

namespace TestObjects {

// Kills and sweeps every listed object; a few passes, as a screen that is
// swept may list the next one as it goes.
inline void ClearListedObjects()
{
    ObjectManager& manager = GetObjectManager();
    for (int pass = 0; pass < 8 && manager.ObjectCount() > 0; ++pass) {
        manager.KillEveryObject();
        manager.DestroyDeadObjects();
    }
}

}  // namespace TestObjects
