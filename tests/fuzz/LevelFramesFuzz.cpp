// Fuzzing a level through what a player's game does with it: loaded onto a
// fresh match, saved, loaded again from the save and saved again, then two
// hundred whole frames of the game.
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

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int FramesPerInput = 200;

std::string FirstSave;
std::string SecondSave;

// Everything the level brought: the next input starts on a fresh match.
void KillLevelObjects()
{
    ObjectManager& objects = GetObjectManager();
    for (size_t i = 0; i < objects.ObjectCount(); ++i)
        if (!objects.ObjectAt(i)->Core)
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
    System::fpsCap = 0;
    CreateBackground();
    const std::string stem = "/tmp/brinewhirl-fuzz-frames-" + std::to_string(getpid());
    FirstSave = stem + "-1.level";
    SecondSave = stem + "-2.level";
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
    for (int frame = 0; frame < FramesPerInput; ++frame) {
        RunFrame();
        ClearPauseReasons();
    }

    TextFileCache::Drop(name);
    std::remove(FirstSave.c_str());
    std::remove(SecondSave.c_str());
    return 0;
}
