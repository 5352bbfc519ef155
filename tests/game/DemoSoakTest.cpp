// Whole matches in demo mode, headless, frame after frame through the real
// frame: nothing crashes, and every restart comes back to the same number of
// objects and about the same memory.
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
#include "support/ResidentMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Bytes the program holds on the heap, by AddressSanitizer's allocator.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The memory the program holds, in kB: the kernel's count of resident pages.
// Under AddressSanitizer those pages also keep its quarantine of freed blocks
// (up to 256 MB, filling for minutes), so there the heap in use is counted
// instead: a leak per match grows it all the same, and LeakSanitizer names
// what is lost at exit.
long HeldKilobytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return ResidentKilobytes();
#endif
}

#if defined(__SANITIZE_ADDRESS__)
constexpr long AllowedGrowthKb = 1024;  // the heap alone, counted exactly
#else
constexpr long AllowedGrowthKb = 16 * 1024;  // allocators keep some pages
#endif

// A match's busiest moment varies with what its sections spawn (a thousand
// objects more hold about a megabyte), so a match's most is allowed more.
constexpr long AllowedPeakGrowthKb = 4 * AllowedGrowthKb;

bool MatchRunning()
{
    return GameStarted() && GetObjectManager().FindObjectByName("segmentmanager") != nullptr;
}

struct Restart {
    uint64_t frame;
    size_t objects;
    long heldKb;
};

TEST(DemoSoak, WholeMatchesInDemoModeComeBackToTheSameState)
{
    const ScratchDataFolder data;
    SeedRandom(10);
    StartHeadlessGame();
    SetDemoMode(true);
    RestartGame();

    testing::internal::CaptureStdout();
    constexpr uint64_t Frames = 100000;
    std::vector<Restart> restarts;
    // The most held between one restart and the next, sampled through each
    // match: a step in the middle of a later match shows against the first.
    std::vector<Restart> matchPeaks;
    uint64_t idle = 0;
    for (uint64_t frame = 0; frame < Frames; ++frame) {
        RunFrame();
        ClearPauseReasons();
        if (!matchPeaks.empty() && frame % 500 == 0) {
            const long held = HeldKilobytes();
            if (held > matchPeaks.back().heldKb)
                matchPeaks.back() = {frame, GetObjectManager().ObjectCount(), held};
        }
        // Between matches (the win screen, or a match that has ended) a
        // player would choose to play again after a moment.
        idle = MatchRunning() ? 0 : idle + 1;
        if (idle > 1200) {
            RestartGame();
            // Counted after the old match's objects have gone.
            RunFrame();
            restarts.push_back({frame, GetObjectManager().ObjectCount(), HeldKilobytes()});
            matchPeaks.push_back(restarts.back());
            idle = 0;
        }
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    for (const char* fault : {"could not be found.", "CAN'T FIND YO LEVEL", "FMOD error!", "Could not add script"})
        EXPECT_EQ(printed.find(fault), std::string::npos)
            << fault << " after: " << printed.substr(printed.find(fault) > 300 ? printed.find(fault) - 300 : 0, 500);
    std::printf("soak: %zu restarts in %llu frames\n", restarts.size(), static_cast<unsigned long long>(Frames));
    for (const Restart& r : restarts)
        std::printf("  frame %llu: %zu objects, %ld kB held\n", static_cast<unsigned long long>(r.frame), r.objects,
                    r.heldKb);

    for (const Restart& peak : matchPeaks)
        std::printf("  most in the match: %ld kB at frame %llu (%zu objects)\n", peak.heldKb,
                    static_cast<unsigned long long>(peak.frame), peak.objects);

    ASSERT_GE(restarts.size(), 2u) << "matches end and start again";
    for (size_t i = 1; i < restarts.size(); ++i) {
        EXPECT_EQ(restarts[i].objects, restarts[0].objects) << "restart " << i;
        // A leak per match would grow without bound.
        EXPECT_LT(restarts[i].heldKb, restarts[0].heldKb + AllowedGrowthKb) << "restart " << i;
        EXPECT_LT(matchPeaks[i].heldKb, matchPeaks[0].heldKb + AllowedPeakGrowthKb)
            << "a step in match " << i << " at frame " << matchPeaks[i].frame;
    }
}

}  // namespace
