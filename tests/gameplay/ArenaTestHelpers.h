// Set-up for the arena tests: the player set-up, a scratch copy of the
// shipped level files as the working folder, the background, and a frame
// that runs objects, the clock and physics as the main loop does.
#pragma once

#include "tests/gameplay/PlayerTestHelpers.h"

#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "support/TempDirHelper.h"

#include <filesystem>

class ArenaTest : public PlayersTest {
protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        TextFileCache::Clear();
        original = std::filesystem::current_path();
        for (const auto& entry : std::filesystem::directory_iterator(BRINEWHIRL_DATA_DIR))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(),
                                           std::filesystem::path(scratch.Path()) / entry.path().filename());
        std::filesystem::current_path(scratch.Path());
        SetGameClock(0.0f);
        SetTimeStep(NominalTimeStep);
        SetGameStarted(false);
        CreateBackground();
        SetCloseAllMenusHook(nullptr);
    }
    void TearDown() override
    {
        PlayersTest::TearDown();
        ResetScorePullers();
        ResetArenaState();
        SetCloseAllMenusHook(nullptr);
        TextFileCache::Clear();
        std::filesystem::current_path(original);
    }

    // One unpaused frame of objects, sweep, clock and physics.
    static void GameFrame()
    {
        Input::Update();
        SampleGamepads();
        ObjectManager& objects = GetObjectManager();
        const float step = TimeStep();
        SetPhysicsSubStepTime(step * OneThird);
        objects.UpdateObjects(step);
        objects.DestroyDeadObjects();
        SetGameClock(GameClock() + step);
        RunPhysicsSubSteps();
    }

    // Every living object of that name, in list order.
    static std::vector<GameObject*> Living(const std::string& name)
    {
        std::vector<GameObject*> found;
        for (GameObject* object : GetObjectManager().GetObjects())
            if (object->alive && object->name == name)
                found.push_back(object);
        return found;
    }
    static GameObject* Named(const std::string& name) { return GetObjectManager().FindObjectByName(name); }

    // Takes the stage pieces that pay for hits out of the game, so only a
    // test's own payments reach the scores.
    static void RemovePiecesWorthPoints()
    {
        for (GameObject* object : GetObjectManager().GetObjects())
            if (object->GetComponent(ComponentType::GivePoints) != nullptr)
                object->alive = false;
        GetObjectManager().DestroyDeadObjects();
    }

    TestTempDir scratch;
    std::filesystem::path original;
};
