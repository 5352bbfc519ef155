// Memory the game freed goes back to the system within seconds: frames that
// draw thousands of large sprites make the GL driver bin far more than usual,
// and a few seconds later the process is back near where it was.
#include "gameplay/match/Arena.h"
#include "graphics/ResourceLoader.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "support/ResidentMemory.h"
#include "support/StartScreens.h"
#include "support/TestEpisode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

class MemoryAfterABurst : public ScratchDataGame {
protected:
    void SetUp() override
    {
        ScratchDataGame::SetUp();
        if (HasFatalFailure())
            return;
        // The pictures again, as an earlier game of this process took them away.
        RestartPreload();
        RemoveStartScreens();
    }

    // Large sprites over the whole scene, drawn for a few frames, then swept.
    static void DrawABurst(int count)
    {
        ObjectManager& objects = GetObjectManager();
        std::vector<GameObject*> burst;
        for (int i = 0; i < count; ++i) {
            GameObject* object = objects.GetObject(objects.CreateObject());
            object->GetComponent<Transform>()->SetGraphicsScale(Vec3(30.0f, 20.0f, 1.0f));
            object->AddComponent(new Sprite())->SetTexture("background.png");
            burst.push_back(object);
        }
        Frames(3);
        for (GameObject* object : burst)
            object->alive = false;
        Frames(2);
    }

    // One burst, five seconds of frames into the next game: resident size after it.
    static long BurstThenRestart(long& peak)
    {
        DrawABurst(1500);
        peak = ResidentKilobytes();
        Frames(150);
        RestartGame();
        Frames(180);
        return ResidentKilobytes();
    }
};

TEST_F(MemoryAfterABurst, ItIsGivenBackWithinSecondsAndThroughARestart)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's own allocator keeps freed blocks in its quarantine.
    GTEST_SKIP() << "resident memory is the sanitizer's here";
#endif
    // Five seconds of a game first, so what earlier games of this process
    // freed has gone back too.
    RestartGame();
    Frames(310);
    const long start = ResidentKilobytes();
    long peak = 0;
    // The driver keeps the largest frame's bins it has seen once; every
    // later burst must come back.
    const long settled = BurstThenRestart(peak);
    std::printf("resident: %ld kB at the start, %ld kB at the first burst, %ld kB after it\n", start, peak, settled);
    for (int burst = 0; burst < 3; ++burst) {
        const long after = BurstThenRestart(peak);
        std::printf("resident: %ld kB at burst %d, %ld kB five seconds later\n", peak, burst + 2, after);
        ASSERT_GT(peak - settled, 16 * 1024) << "the burst should have grown the driver's memory";
        EXPECT_LT(after - settled, (peak - settled) / 2) << "the freed buffers stay with the process";
    }
    EXPECT_LT(ResidentKilobytes() - settled, 8 * 1024) << "bursts add up";
}

}  // namespace
