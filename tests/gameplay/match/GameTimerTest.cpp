// The match clock: the pie, wedge timing and colours, blinking, the fast
// music, and the end of the match by time and by the key chord.
#include <string>
#include <vector>

#include "graphics/Sprite.h"
#include "tests/gameplay/MatchTestHelpers.h"

namespace {

class GameTimerTest : public MatchTest {
protected:
    // The clock object at (0, 10) and, unless length < 0, a "segmentmanager"
    // with one segment of that length.
    GameTimer* MakeClock(float length)
    {
        if (length >= 0.0f) {
            auto* segments = new SegmentManager();
            segments->segments = {Segment{"nothing", length, 0.0f, 0.0f}};
            MakeObject("segmentmanager")->AddComponent(new ScriptBox())->AddScript(segments);
        }
        clockObject = MakeObject("");
        clockObject->GetComponent<Transform>()->position = Vec3(0.0f, 10.0f, 0.0f);
        auto* clock = static_cast<GameTimer*>(CreateGameTimer());
        clockObject->AddComponent(new ScriptBox())->AddScript(clock);
        clockId = clockObject->id;
        return clock;
    }

    static Sprite* Wedge(const GameTimer& clock, int index)
    {
        GameObject* object = clock.pieChunks[static_cast<size_t>(index)].Get();
        return object != nullptr ? object->GetComponent<Sprite>() : nullptr;
    }

    static bool IsGrey(const Sprite& s) { return s.r == 100.0f / 255.0f && s.g == s.r && s.b == s.r; }
    static bool IsWhite(const Sprite& s) { return s.r == 1.0f && s.g == 1.0f && s.b == 1.0f; }

    bool ClockGone() const { return GetObjectManager().GetObject(clockId) == nullptr; }

    GameObject* clockObject = nullptr;
    uint32_t clockId = 0;
};

}  // namespace

TEST_F(GameTimerTest, PieHasNineWedgesAroundTheClock)
{
    GameTimer* clock = MakeClock(90.0f);
    Frame(NominalTimeStep);
    ASSERT_TRUE(clock->pieBuilt);
    ASSERT_EQ(clock->pieChunks.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        GameObject* wedge = clock->pieChunks[static_cast<size_t>(i)].Get();
        ASSERT_NE(wedge, nullptr);
        const Transform* t = wedge->GetComponent<Transform>();
        EXPECT_EQ(t->position, Vec3(0.0f, 10.0f, 0.0f));
        EXPECT_EQ(t->graphicsScale, Vec3(2.0f, 2.0f, 0.0f));
        const float half = static_cast<float>(i * 40 - 20) * 3.1415927f / 360.0f;
        EXPECT_NEAR(t->orientation.r, std::cos(half), 1e-6f) << i;
        EXPECT_NEAR(t->orientation.k, std::sin(half), 1e-6f) << i;
        EXPECT_TRUE(wedge->Core);
        EXPECT_EQ(wedge->GetComponent<Sprite>()->texturePath, "PieChunk.png");
    }
    const Sprite* first = Wedge(*clock, 0);
    EXPECT_EQ(first->r, 1.0f);
    EXPECT_EQ(first->g, 0.0f);
    EXPECT_TRUE(IsWhite(*Wedge(*clock, 8)));
    EXPECT_EQ(clock->chunkIndex, 8);
    EXPECT_FLOAT_EQ(clock->chunkDuration, 10.0f);
    auto* segments = GetObjectManager().FindObjectByName("segmentmanager")->GetScript<SegmentManager>();
    EXPECT_EQ(segments->episodeLength, 90.0f);
}

TEST_F(GameTimerTest, WedgesTurnGreyFromEightDownToZero)
{
    GameTimer* clock = MakeClock(90.0f);
    Frame(NominalTimeStep);  // builds the pie; this update already counts
    int update = 1;
    while (clock->chunkIndex == 8 && update < 5000) {
        Frame(NominalTimeStep);
        ++update;
    }
    EXPECT_EQ(update, 1177);  // 10 s
    EXPECT_TRUE(IsGrey(*Wedge(*clock, 8)));
    EXPECT_EQ(clock->blinkClock, 0.0f);

    // Large steps now: one wedge per 10 s, red wedge 0 is the last.
    for (int expected = 6; expected >= 0; --expected) {
        Frame(10.0f);
        EXPECT_EQ(clock->chunkIndex, expected);
    }
    EXPECT_EQ(Wedge(*clock, 0)->r, 1.0f);
    EXPECT_FALSE(ClockGone());
    Frame(10.0f);  // wedge 0 ends
    EXPECT_EQ(clock->chunkIndex, -1);
    EXPECT_TRUE(IsGrey(*Wedge(*clock, 0)));
}

TEST_F(GameTimerTest, RunningWedgeBlinksInItsLastFiveSeconds)
{
    // 45 s: 5-s wedges, so every wedge blinks from its start.
    GameTimer* clock = MakeClock(45.0f);
    std::vector<std::string> colours;
    auto colourOf = [](const Sprite& s) { return IsGrey(s) ? "grey" : s.g == 0.0f ? "red" : "white"; };
    Frame(0.0f);  // the pie
    for (int n = 0; n < 4; ++n) {
        Frame(0.5f);
        colours.push_back(colourOf(*Wedge(*clock, 8)));
    }
    EXPECT_EQ(colours, (std::vector<std::string>{"grey", "white", "grey", "white"}));

    // Red wedge 0 first turns grey, then white, grey...
    clock->chunkIndex = 0;
    clock->chunkElapsed = 0.0f;
    clock->blinkClock = 0.0f;
    colours.clear();
    for (int n = 0; n < 3; ++n) {
        Frame(0.5f);
        colours.push_back(colourOf(*Wedge(*clock, 0)));
    }
    EXPECT_EQ(colours, (std::vector<std::string>{"grey", "white", "grey"}));

    // With 90 s (10-s wedges) a wedge does not blink in its first 5 s.
    KillAllObjects();
    clock = MakeClock(90.0f);
    Frame(0.0f);
    for (int n = 0; n < 9; ++n) {
        Frame(0.5f);
    }
    EXPECT_TRUE(IsWhite(*Wedge(*clock, 8)));
    EXPECT_EQ(clock->blinkClock, 0.0f);
    Frame(0.5f);  // 5.0 s: the window opens with this step's half second
    EXPECT_TRUE(IsGrey(*Wedge(*clock, 8)));
    Frame(0.5f);
    EXPECT_TRUE(IsWhite(*Wedge(*clock, 8)));
}

TEST_F(GameTimerTest, FastMusicStartsOnceAtFifteenSecondsLeft)
{
    GameTimer* clock = MakeClock(45.0f);
    EXPECT_FALSE(FastMusicStarted());
    Frame(0.0f);
    for (int n = 0; n < 29; ++n) {
        Frame(1.0f);
        if (FastMusicStarted()) {
            break;
        }
    }
    EXPECT_FALSE(FastMusicStarted());  // 16 s left
    Frame(1.0f);
    EXPECT_TRUE(FastMusicStarted());
    EXPECT_FLOAT_EQ(clock->remaining, 15.0f);
    EXPECT_EQ(clock->chunkIndex, 2);  // the third wedge from the end starts

    // A new clock can start it again in its own match.
    GameTimer second;
    EXPECT_FALSE(FastMusicStarted());
}

TEST_F(GameTimerTest, MatchEndsOneUpdateAfterTheEpisode)
{
    testing::internal::CaptureStdout();
    GameTimer* clock = MakeClock(9.0f);
    int update = 0;
    while (!ClockGone() && update < 3000) {
        Frame(NominalTimeStep);
        ++update;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(update, 1060);  // 9 s is 1059 updates, then the end
    (void)clock;
    EXPECT_EQ(GetObjectManager().FindObjectByName("segmentmanager"), nullptr);
    // The win-screen script is asked for by name on a new unnamed object.
    const GameObject* last = GetObjectManager().GetObjects().back();
    EXPECT_TRUE(last->name.empty());
    ASSERT_NE(last->GetComponent<ScriptBox>(), nullptr);
    if (FindScriptCreator("wsl") == nullptr) {
        EXPECT_NE(out.find("wsl could not be found."), std::string::npos) << out;
    }
    EXPECT_EQ(CountLiving(""), 10u);  // the nine Core wedges stay, plus the holder
}

TEST_F(GameTimerTest, KeyChordEndsTheMatchAtOnceEvenWithoutAnEpisode)
{
    for (float length : {90.0f, -1.0f}) {
        testing::internal::CaptureStdout();
        MakeClock(length);
        Frame(NominalTimeStep);
        EXPECT_FALSE(ClockGone());
        PressChord({SDLK_RALT, SDLK_RSHIFT, SDLK_e});
        Frame(NominalTimeStep);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ClockGone()) << length;
        EXPECT_EQ(GetObjectManager().FindObjectByName("segmentmanager"), nullptr);
        ReleaseKeys();
        KillAllObjects();
    }

    // "e" with only one of the two modifiers does nothing.
    MakeClock(90.0f);
    PressChord({SDLK_RALT, SDLK_e});
    Frame(NominalTimeStep);
    EXPECT_FALSE(ClockGone());
}

TEST_F(GameTimerTest, ClockWaitsWithoutAnEpisode)
{
    GameTimer* clock = MakeClock(-1.0f);
    for (int n = 0; n < 100; ++n) {
        Frame(1.0f);
    }
    EXPECT_FALSE(clock->pieBuilt);
    EXPECT_TRUE(clock->pieChunks.empty());
    EXPECT_EQ(clock->remaining, 0.0f);
    EXPECT_FALSE(ClockGone());

    // "segmentmanager" without a SegmentManager: a match of length 0.
    MakeObject("segmentmanager")->AddComponent(new ScriptBox());
    testing::internal::CaptureStdout();
    int update = 0;
    while (!ClockGone() && update < 100) {
        Frame(1.0f);
        ++update;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(update, 10);
}

TEST_F(GameTimerTest, WedgeKilledElsewhereIsSkipped)
{
    GameTimer* clock = MakeClock(9.0f);
    Frame(0.0f);
    clock->pieChunks[8].Get()->alive = false;
    Frame(0.5f);
    Frame(0.6f);  // wedge 8 ends while it is gone
    EXPECT_EQ(clock->chunkIndex, 7);
    EXPECT_EQ(clock->pieChunks[8].Get(), nullptr);
}
