// Fuzzing a level through what a player's game does with it: loaded onto a
// fresh match, saved, loaded again from the save and saved again (twice: the
// last two saves must be the same text), then two hundred whole frames of the game.
#include "FuzzTargets.h"

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Random.h"
#include "core/Serializer.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "game/Registration.h"
#include "gameplay/match/Arena.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "support/TempDirHelper.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int FramesPerInput = 200;

std::string FirstSave;
std::string SecondSave;
std::string ThirdSave;

// Everything the level brought, its own Core objects too: the next input
// starts on a fresh match.
void KillLevelObjects()
{
    ObjectManager& objects = GetObjectManager();
    for (size_t i = 0; i < objects.ObjectCount(); ++i)
        if (!objects.ObjectAt(i)->IsPermanent())
            objects.ObjectAt(i)->alive = false;
    objects.DestroyDeadObjects();
}

}  // namespace

void SetUpLevelFramesFuzzing()
{
    InitObjectSystem();
    AudioInit();
    RegisterSoundEvents();
    SeedRandom(10);
    System::SetFpsCap(0);
    CreateBackground();
    const std::string stem = "/tmp/brinewhirl-fuzz-frames-" + std::to_string(getpid());
    FirstSave = stem + "-1.level";
    SecondSave = stem + "-2.level";
    ThirdSave = stem + "-3.level";
}

int FuzzLevelFrames(const uint8_t* data, size_t size)
{
    const std::string name = "fuzz-frames.level";
    TextFileCache::Store(name, std::string(reinterpret_cast<const char*>(data), size));

    SeedRandom(10);
    RestartGame();
    LoadLevel(name.c_str());
    SaveLevel(FirstSave.c_str());
    KillLevelObjects();
    LoadLevel(FirstSave.c_str());
    SaveLevel(SecondSave.c_str());
    KillLevelObjects();
    LoadLevel(SecondSave.c_str());
    SaveLevel(ThirdSave.c_str());
    // A saved level reads back to itself: one more cycle changes nothing.
    if (WithoutObjectIds(ReadTestFile(SecondSave)) != WithoutObjectIds(ReadTestFile(ThirdSave))) {
        std::fprintf(stderr, "fuzz-frames: a saved level changed when loaded and saved again\n");
        std::abort();
    }
    for (int frame = 0; frame < FramesPerInput; ++frame) {
        RunFrame();
        ClearPauseReasons();
    }

    TextFileCache::Drop(name);
    std::remove(FirstSave.c_str());
    std::remove(SecondSave.c_str());
    std::remove(ThirdSave.c_str());
    return 0;
}
