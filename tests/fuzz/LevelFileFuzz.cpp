// Fuzzing level files: whatever a level designer or a broken disk gives the
// game goes through the same load, frame, save and sweep as a real level.
#include "FuzzTargets.h"

#include "core/GameTime.h"
#include "core/Serializer.h"
#include "game/Registration.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "physics/PhysicsWorld.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string SavePath;

void KillAllAndSweep()
{
    ObjectManager& objects = GetObjectManager();
    for (size_t i = 0; i < objects.ObjectCount(); ++i)
        objects.ObjectAt(i)->alive = false;
    objects.DestroyDeadObjects();
}

}  // namespace

void SetUpLevelFuzzing()
{
    InitObjectSystem();
    SavePath = "/tmp/brinewhirl-fuzz-save-" + std::to_string(getpid()) + ".level";
}

int FuzzLevelFile(const uint8_t* data, size_t size)
{
    const std::string name = "fuzz-input.level";
    TextFileCache::Store(name, std::string(reinterpret_cast<const char*>(data), size));

    LoadLevel(name.c_str());
    ObjectManager& objects = GetObjectManager();
    const float step = NominalTimeStep;
    SetPhysicsSubStepTime(step * OneThird);
    objects.UpdateObjects(step);
    objects.DestroyDeadObjects();
    PhysicsStep();
    objects.DestroyDeadObjects();

    SaveLevel(SavePath.c_str());
    KillAllAndSweep();
    LoadLevel(SavePath.c_str());
    KillAllAndSweep();

    TextFileCache::Drop(name);
    std::remove(SavePath.c_str());
    return 0;
}
