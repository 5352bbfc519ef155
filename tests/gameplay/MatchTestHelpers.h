// Shared set-up for the match tests: the game's registries, an empty object list, the nominal step, and small helpers
// to build objects and drive keys.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "core/GameTime.h"
#include "core/Input.h"
#include "core/Serializer.h"
#include "game/Registration.h"
#include "gameplay/actors/LerpAnimators.h"
#include "gameplay/match/GameTimer.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/match/SegmentManager.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/scoring/DeathTimer.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"
#include "objects/Transform.h"
#include "support/TempDirHelper.h"

#include <filesystem>

inline void KillAllObjects()
{
    ObjectManager& manager = GetObjectManager();
    for (GameObject* object : manager.GetObjects()) {
        object->alive = false;
    }
    manager.DestroyDeadObjects();
}

class MatchTest : public ::testing::Test {
protected:
    // Each test runs in an empty folder of its own with nothing cached, so
    // no level file another test left or read is found by name.
    void SetUp() override
    {
        original_ = std::filesystem::current_path();
        std::filesystem::current_path(workDir_.Path());
        TextFileCache::Clear();
        InitObjectSystem();
        KillAllObjects();
        StopSlowMotion();
        ReleaseKeys();
    }
    void TearDown() override
    {
        KillAllObjects();
        StopSlowMotion();
        ReleaseKeys();
        TextFileCache::Clear();
        std::filesystem::current_path(original_);
    }

    static GameObject* MakeObject(const std::string& name = "")
    {
        ObjectManager& manager = GetObjectManager();
        GameObject* object = manager.GetObject(manager.CreateObject());
        object->name = name;
        return object;
    }

    // One frame of the object walk and the sweep; the key states then age
    // as at the start of the next event pump.
    static void Frame(float dt)
    {
        GetObjectManager().UpdateObjects(dt);
        GetObjectManager().DestroyDeadObjects();
        Input::Update();
    }

    static void ReleaseKeys()
    {
        for (int32_t key : {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_RALT, SDLK_l, SDLK_e}) {
            Input::SetKeyState(key, false);
        }
        Input::Update();
    }

    // Holds the keys down from the next frame on; a letter among them is
    // triggered in that frame only.
    static void PressChord(std::initializer_list<int32_t> keys)
    {
        for (int32_t key : keys) {
            Input::SetKeyState(key, true);
        }
    }

    static size_t CountLiving(const std::string& name)
    {
        size_t count = 0;
        for (GameObject* object : GetObjectManager().GetObjects()) {
            count += object->alive && object->name == name ? 1 : 0;
        }
        return count;
    }

private:
    TestTempDir workDir_;
    std::filesystem::path original_;
};
