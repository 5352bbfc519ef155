// Test episodes for display tests that play minigames in the real frame: the
// "level1" text of one empty ten-minute segment and chosen sections, and
// fixtures that start the game in a scratch copy of data/ and play it.
#pragma once

#include "core/GameTime.h"
#include "core/Serializer.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "gameplay/match/Arena.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/ScoreScript.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"
#include "support/FreshRun.h"
#include "support/HeadlessGame.h"
#include "support/StartScreens.h"
#include "support/TempDirHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// "level1" for a test episode: one empty ten-minute segment and the sections
// in turn. Each section is an objective key, optionally followed by its own
// lines ("\n\t\t\t\tRate: 2").
inline std::string TestEpisode(const std::vector<std::string>& sections)
{
    std::string text = "{\n"
                       "\t1: {\n"
                       "\t\tName: segmentmanager\n"
                       "\t\tCore: false\n"
                       "\t\tComponent: \"ScriptBox\" {\n"
                       "\t\t\tComponent: \"SegmentManager\" {\n"
                       "\t\t\t\tnumber of segments: 1\n"
                       "\t\t\t\tlevelName_: emptysegment\n"
                       "\t\t\t\tduration_: 600\n"
                       "\t\t\t\trotationAngle_: 0\n"
                       "\t\t\t\tdistance_: 0\n"
                       "\t\t\t\tSentinelSegment: NoMoreSegments\n"
                       "\t\t\t}\n"
                       "\t\t\tComponent: \"ObjectiveManager\" {\n";
    text += "\t\t\t\tSections: " + std::to_string(sections.size()) + "\n";
    for (const std::string& section : sections)
        text += "\t\t\t\tObjective: " + section + "\n";
    text += "\t\t\t\tNo more objectives: Done\n"
            "\t\t\t}\n"
            "\t\t}\n"
            "\t}\n"
            "}\n";
    return text;
}

inline std::string TestEpisode(const std::string& section)
{
    return TestEpisode(std::vector<std::string>{section});
}

// The game started in a scratch copy of data/ (the working directory while
// the test runs) with an "emptysegment" and, if given, that "level1".
class ScratchDataGame : public ::testing::Test {
protected:
    explicit ScratchDataGame(std::string firstLevel = {}) : level1(std::move(firstLevel)) {}

    void SetUp() override
    {
        WriteTestFile("emptysegment", "{\n}\n");
        if (!level1.empty())
            WriteTestFile("level1", level1);
        TestObjects::ForgetEarlierRuns();
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
    }
    void TearDown() override { ShutDown(); }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            RunFrame();
            ClearPauseReasons();
        }
    }

    const ScratchDataFolder data;
    std::string level1;
};

// A minigame played on a test episode of its one section, with the start
// screens taken away and every player held still where the test puts it.
class MinigameEpisode : public ScratchDataGame {
protected:
    void SetUp() override
    {
        ScratchDataGame::SetUp();
        if (HasFatalFailure())
            return;
        // What the logo screen loads (pictures and sounds), without the screens.
        RemoveStartScreens();
    }

    // A fresh game on the test episode, every player held still where it is put.
    void Play(const std::string& section)
    {
        WriteTestFile("level1", TestEpisode(section));
        TextFileCache::Drop("level1");
        RestartGame();
        // The last test's game goes now, so its scripts cannot pay the new players.
        GetObjectManager().DestroyDeadObjects();
        for (int i = 0; i < 4; ++i) {
            GameObject* player = PlayerObject(i);
            ASSERT_NE(player, nullptr);
            player->GetScript<CharacterController>()->inputLocked = true;
            Hold(i, Vec3(-12.0f + 8.0f * static_cast<float>(i), 6.0f, 0.0f));
        }
    }
    static void Hold(int i, Vec3 position)
    {
        GameObject* player = PlayerObject(i);
        player->GetComponent<Transform>()->position = position;
        player->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3();
    }
    static int32_t Score(int i)
    {
        GameObject* text = GetObjectManager().FindObjectByName(ScoreTextNames[i]);
        auto* script = text != nullptr ? text->GetScript<ScoreScript>() : nullptr;
        return script != nullptr ? script->score : MissingScore;
    }
    static Vec3 PositionOf(const char* name)
    {
        GameObject* object = GetObjectManager().FindObjectByName(name);
        return object != nullptr ? object->GetComponent<Transform>()->position : Vec3(-999.0f, 0.0f, 0.0f);
    }
};
