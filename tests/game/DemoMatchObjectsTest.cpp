// One whole shipped match in demo mode through the real frame, for several
// courses of the computer players: the object list stays at a few hundred
// objects at its fullest, with no stage actor or stun piling up copies.
#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Random.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "game/Registration.h"
#include "gameplay/match/Arena.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// A few hundred: one large payout alone flies some 280 point bubbles at once
// (seen with 52 cannonballs down, 507 objects in all).
constexpr size_t MostObjects = 600;

class DemoMatchObjects : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { StartHeadlessGame(); }
    void TearDown() override { SetDemoMode(false); }

    const ScratchDataFolder data;
};

// The names that fill the list most, for the message.
std::string Crowd()
{
    std::map<std::string, int> counts;
    for (GameObject* object : GetObjectManager().GetObjects())
        ++counts[object->name];
    std::string text;
    for (const auto& [name, count] : counts)
        if (count >= 20)
            text += name + " " + std::to_string(count) + "; ";
    return text;
}

TEST_P(DemoMatchObjects, TheListStaysAtAFewHundredObjects)
{
    SeedRandom(GetParam());
    SetDemoMode(true);
    RestartGame();
    testing::internal::CaptureStdout();
    size_t peak = 0;
    uint64_t peakFrame = 0;
    std::string crowd;
    uint64_t frame = 0;
    // The match ends when the clock hands over to the win screen.
    for (; frame < 20000 && GetObjectManager().FindObjectByName("segmentmanager") != nullptr; ++frame) {
        RunFrame();
        ClearPauseReasons();
        const size_t count = GetObjectManager().ObjectCount();
        if (count > peak) {
            peak = count;
            peakFrame = frame;
            if (peak > MostObjects && crowd.empty())
                crowd = Crowd();
        }
    }
    testing::internal::GetCapturedStdout();
    std::printf("seed %d: at most %zu objects (frame %llu of %llu)\n", GetParam(), peak,
                static_cast<unsigned long long>(peakFrame), static_cast<unsigned long long>(frame));
    EXPECT_LT(frame, 20000u) << "the match ended";
    EXPECT_LE(peak, MostObjects) << "at frame " << peakFrame << ": " << crowd;
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoMatchObjects, ::testing::Values(10, 1, 2));

}  // namespace
