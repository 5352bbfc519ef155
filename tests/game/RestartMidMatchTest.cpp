// A restart in the middle of each section of the shipped match, through the
// real frame: the old game's objects still get their last update, but the new
// game starts as a fresh one (the same objects, every score 0, nothing paid).
#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Random.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "game/Registration.h"
#include "gameplay/match/Arena.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/scoring/ScoreScript.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One second of game time in frames of the nominal step.
constexpr int FramesPerSecond = 118;

std::vector<std::string> LivingNames()
{
    std::vector<std::string> names;
    for (const GameObject* object : GetObjectManager().GetObjects())
        if (object->alive)
            names.push_back(object->name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<int> Scores()
{
    std::vector<int> scores;
    for (const char* name : ScoreTextNames) {
        const GameObject* text = GetObjectManager().FindObjectByName(name);
        const auto* script = text != nullptr ? text->GetScript<ScoreScript>() : nullptr;
        scores.push_back(script != nullptr ? script->score : -1);
    }
    return scores;
}

size_t PointBubbles()
{
    size_t count = 0;
    for (const GameObject* object : GetObjectManager().GetObjects())
        count += object->alive && object->name == "APoint" ? 1 : 0;
    return count;
}

ObjectiveManager* Objectives()
{
    GameObject* episode = GetObjectManager().FindObjectByName("segmentmanager");
    return episode != nullptr ? episode->GetScript<ObjectiveManager>() : nullptr;
}

// What a game looks like in its first second.
struct FirstSecond {
    std::vector<std::string> afterOneFrame;
    std::vector<std::string> afterThirtyFrames;
    std::vector<int> worstScores;  // the scores furthest from 0 seen in the second
    size_t bubbles = 0;            // point bubbles seen in the second
};

class RestartMidMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        SeedRandom(10);
        SetDemoMode(false);
        StartHeadlessGame();
        testing::internal::CaptureStdout();  // the game's own lines
    }
    static void Frame()
    {
        RunFrame();
        ClearPauseReasons();
    }
    // Restarts and watches the new game's first second.
    static FirstSecond RestartAndWatch()
    {
        FirstSecond seen;
        seen.worstScores.assign(MaxPlayers, 0);
        RestartGame();
        for (int frame = 1; frame <= FramesPerSecond; ++frame) {
            Frame();
            if (frame == 1)
                seen.afterOneFrame = LivingNames();
            if (frame == 30)
                seen.afterThirtyFrames = LivingNames();
            const std::vector<int> scores = Scores();
            for (size_t i = 0; i < scores.size(); ++i)
                if (scores[i] != 0)
                    seen.worstScores[i] = scores[i];
            seen.bubbles += PointBubbles();
        }
        return seen;
    }
    // Plays the fresh game until that part of section `section` (0 first) has passed.
    static bool PlayInto(uint32_t section, float part)
    {
        for (int frame = 0; frame < 200 * FramesPerSecond; ++frame) {
            const ObjectiveManager* objectives = Objectives();
            if (objectives != nullptr && objectives->next == section + 1 &&
                objectives->elapsed >= objectives->SectionTime * part)
                return true;
            Frame();
        }
        return false;
    }

    const ScratchDataFolder data;
};

// The names in one list and not in the other, each with a sign.
std::string Difference(std::vector<std::string> seen, std::vector<std::string> wanted)
{
    std::vector<std::string> extra;
    std::vector<std::string> missing;
    std::set_difference(seen.begin(), seen.end(), wanted.begin(), wanted.end(), std::back_inserter(extra));
    std::set_difference(wanted.begin(), wanted.end(), seen.begin(), seen.end(), std::back_inserter(missing));
    std::string text;
    for (const std::string& name : extra)
        text += " +\"" + name + "\"";
    for (const std::string& name : missing)
        text += " -\"" + name + "\"";
    return text;
}

std::string Joined(const std::vector<int>& values)
{
    std::string text;
    for (int value : values) {
        text += ' ';
        text += std::to_string(value);
    }
    return text;
}

// One test per section of the shipped match (8), so they run side by side.
class RestartInSection : public RestartMidMatch, public testing::WithParamInterface<uint32_t> {};

TEST_P(RestartInSection, RestartsIntoAFreshGame)
{
    const uint32_t section = GetParam();
    const FirstSecond fresh = RestartAndWatch();
    const ObjectiveManager* objectives = Objectives();
    const auto sections = objectives != nullptr ? static_cast<uint32_t>(objectives->sections.size()) : 0u;

    std::vector<std::string> faults;
    for (const float part : {0.25f, 0.5f, 0.75f}) {
        const std::string when = "section " + std::to_string(section) + " at " + std::to_string(part) + ":";
        RestartGame();
        if (!PlayInto(section, part)) {
            faults.push_back(when + " never reached");
            continue;
        }
        const FirstSecond restarted = RestartAndWatch();
        if (restarted.afterOneFrame != fresh.afterOneFrame)
            faults.push_back(when + " after one frame" + Difference(restarted.afterOneFrame, fresh.afterOneFrame));
        if (restarted.afterThirtyFrames != fresh.afterThirtyFrames)
            faults.push_back(when + " after 30 frames" +
                             Difference(restarted.afterThirtyFrames, fresh.afterThirtyFrames));
        if (restarted.worstScores != std::vector<int>(MaxPlayers, 0))
            faults.push_back(when + " scores" + Joined(restarted.worstScores));
        if (restarted.bubbles != 0)
            faults.push_back(when + " point bubbles " + std::to_string(restarted.bubbles));
    }
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(fresh.worstScores, std::vector<int>(MaxPlayers, 0)) << "a fresh game pays nothing at once";
    EXPECT_EQ(fresh.bubbles, 0u);
    ASSERT_EQ(sections, 8u) << "the shipped match";
    std::string all;
    for (const std::string& fault : faults)
        all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(EverySection, RestartInSection, testing::Range(0u, 8u));

}  // namespace
