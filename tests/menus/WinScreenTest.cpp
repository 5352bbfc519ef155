// The win screen's timed states, the stage clearing, the end-menu input and
// what it does when its object is already dead or its files are broken.
// Frames are run as the main loop runs them: menu input, then (unpaused) the
// object walk, the sweep and the clock.
#include "MenuTestHelpers.h"

#include "core/Gamepad.h"
#include "core/System.h"
#include "gameplay/match/Arena.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/scoring/ScoreScript.h"
#include "graphics/SpriteText.h"
#include "menus/WinScreenLogic.h"
#include "objects/ScriptBox.h"
#include "support/TempDirHelper.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace MenuTest;

// Menu input comes first, so a menu opened or closed by it decides whether the object walk of this
// same frame still runs.
void Frame()
{
    UpdateMenuInput();
    ObjectManager& objects = GetObjectManager();
    if (!IsPaused()) {
        objects.UpdateObjects(TimeStep());
        objects.DestroyDeadObjects();
        SetGameClock(GameClock() + TimeStep());
    } else {
        // The sweep also runs while paused, so the objects of closed menus go away, but the clock
        // stands still.
        objects.DestroyDeadObjects();
    }
}

// One frame with keys going down in it (Esc also runs its binding, as the
// event pump would).
void FrameWithKeys(std::initializer_list<int32_t> keys)
{
    Input::Update();
    for (int32_t key : keys) {
        Input::SetKeyState(key, true);
        // The toggle runs before the frame, so closing a menu with Esc lets the objects update in
        // this very frame.
        if (key == SDLK_ESCAPE)
            TogglePauseMenu();
    }
    Frame();
    Input::Update();
    for (int32_t key : keys)
        Input::SetKeyState(key, false);
}

// The Core flag decides whether the object survives when the win screen clears the stage.
GameObject* Named(const std::string& name, bool core)
{
    ObjectManager& objects = GetObjectManager();
    GameObject* object = objects.GetObject(objects.CreateObject());
    object->name = name;
    object->Core = core;
    return object;
}

// Runs one win screen from clock zero with a fixed step, so the update at which each state begins
// is an exact number. The object is kept by id, since an id can still be looked up after the
// object is destroyed.
class WinScreen : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        SetGameClock(0.0f);
        SetTimeStep(NominalTimeStep);
        SetGameStarted(true);
    }

    WinScreenLogic* Start()
    {
        GameObject* object = Named("", false);
        object->AddComponent(new ScriptBox())->AddScript(new WinScreenLogic());
        script_ = object->GetScript<WinScreenLogic>();
        objectId_ = object->id;
        return script_;
    }

    // Runs frames until the state reaches `state`; returns the update count.
    int RunToState(int state, int limit = 1000)
    {
        // The count and the limit run on over several calls, so the results are totals since the
        // start. The limit ends the loop if the state stops advancing.
        while (script_->state < state && updates_ < limit) {
            Frame();
            ++updates_;
        }
        return updates_;
    }

    WinScreenLogic* script_ = nullptr;
    uint32_t objectId_ = 0;
    int updates_ = 0;
};

// The states begin at updates 237, 296, 308 and 367. The stage fades out for 59 updates, the
// results start 12 later, and it fades back in over another 59.
TEST_F(WinScreen, TimedStatesWithoutInput)
{
    Start();
    EXPECT_NE(GetObjectManager().FindObjectByName("finish"), nullptr);
    EXPECT_EQ(RunToState(1), 237);
    GameObject* fader = script_->fader.Get();
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(fader->GetComponent<Sprite>()->a, 0.0f);
    EXPECT_TRUE(GameStarted());

    EXPECT_EQ(RunToState(2), 296);
    // From 0 to 1.003 in 59 updates is about 0.017 an update; the last step carries the alpha
    // slightly past 1.
    EXPECT_NEAR(fader->GetComponent<Sprite>()->a, 1.003f, 0.001f);
    EXPECT_FALSE(GameStarted());
    EXPECT_EQ(GetObjectManager().FindObjectByName("finish"), nullptr);

    EXPECT_EQ(RunToState(3), 308);
    // Starts from the value that would fail the check, so a GetState that writes nothing cannot
    // pass as playing.
    sound::PlaybackState jingle = sound::PlaybackState::Stopped;
    GetAudioState().winJingle.GetState(&jingle);
    EXPECT_EQ(jingle, sound::PlaybackState::Playing);
    EXPECT_NE(GetObjectManager().FindObjectByName("winner"), nullptr);

    EXPECT_EQ(RunToState(4), 367);
    EXPECT_NEAR(fader->GetComponent<Sprite>()->a, 0.0f, 0.01f);
    sound::PlaybackState music = sound::PlaybackState::Stopped;
    GetAudioState().currentMusic.GetState(&music);
    EXPECT_EQ(music, sound::PlaybackState::Playing);
    // The same slot means the current music is that very instance, not another playback of the
    // same sound.
    EXPECT_EQ(GetAudioState().currentMusic.slot, GetAudioState().musicInstances.at(5).slot);

    // It then waits.
    for (int i = 0; i < 300; ++i)
        Frame();
    EXPECT_EQ(script_->state, 4);
    EXPECT_EQ(GetMenuManager().current, nullptr);
}

TEST_F(WinScreen, ClearingKeepsCoreObjectsItselfAndTheFader)
{
    GameObject* core = Named("kept", true);
    GameObject* level = Named("segmentmanager", false);
    GameObject* board = Named("scoreback", false);
    GameObject* coreBoard = Named("scoreback core", true);
    SetScoreBoards({ObjectRef(board), ObjectRef(coreBoard)});
    // Ids are saved because the clearing destroys the level object; its pointer would dangle,
    // while a lookup by id gives null.
    const uint32_t coreId = core->id;
    const uint32_t levelId = level->id;
    Start();
    RunToState(2);
    EXPECT_NE(GetObjectManager().GetObject(coreId), nullptr);
    EXPECT_EQ(GetObjectManager().GetObject(levelId), nullptr);
    ASSERT_NE(GetObjectManager().GetObject(objectId_), nullptr);
    // The win screen and its fader survive without being left marked Core, a mark that would carry
    // them through a later clearing too.
    EXPECT_FALSE(GetObjectManager().GetObject(objectId_)->Core);
    ASSERT_NE(script_->fader.Get(), nullptr);
    EXPECT_FALSE(script_->fader.Get()->Core);
    // The killed board left the list at the kill; the Core one stays until the fade.
    ASSERT_EQ(ScoreBoards().size(), 1u);
    EXPECT_EQ(ScoreBoards()[0].Get(), GetObjectManager().GetObject(coreBoard->id));
    RunToState(4);
    EXPECT_TRUE(ScoreBoards().empty());
}

// The ranking objects LayoutResults made, in creation order.
struct RankingShown {
    // Sorted by rank, because creation order is ranking order; entry n of both lists belongs to
    // the same player.
    std::vector<const GameObject*> pictures;
    std::vector<const GameObject*> texts;
};

RankingShown FindRanking(uint32_t firstId)
{
    RankingShown shown;
    // Walks the ids upwards from the first new one. Ids with no object are skipped, and so are
    // named objects such as the winner sign.
    for (uint32_t id = firstId; id <= GetObjectManager().GetLastId(); ++id) {
        const GameObject* object = GetObjectManager().GetObject(id);
        if (object == nullptr || !object->name.empty())
            continue;
        if (object->GetComponent<Sprite>() != nullptr)
            shown.pictures.push_back(object);
        else if (object->GetComponent<SpriteText>() != nullptr)
            shown.texts.push_back(object);
    }
    return shown;
}

// Gives one player a score to be ranked. The text is Core, so it outlives the clearing and can
// still be checked in the last state.
void AddScoreText(int index, int32_t score)
{
    GameObject* text = Named(ScoreTextNames[index], true);
    auto* script = new ScoreScript("label");
    text->AddComponent(new ScriptBox())->AddScript(script);
    text->AddComponent(new SpriteText());
    script->score = score;
}

// Higher scores come first and ties go to the lower player index: 5, 7, 7, 2 ranks players 1, 2,
// 0, 3. A player without a score text counts as -1337, so in the second case players 1 and 3 come
// last, again by index.
TEST_F(WinScreen, RankingOrderAndPlaceWithTies)
{
    struct Case {
        std::vector<std::pair<int, int32_t>> scores;  // (player index, score) of the texts present
        std::vector<const char*> images;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {{{0, 5}, {1, 7}, {2, 7}, {3, 2}}, {"wp.png", "bp.png", "rp.png", "gp.png"}, {"7", "7", "5", "2"}},
        {{{0, 0}, {2, 3}}, {"bp.png", "rp.png", "wp.png", "gp.png"}, {"3", "0", "-1337", "-1337"}},
    };
    const float sizes[] = {6.0f, 3.0f, 1.5f, 1.0f};
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so the objects, the clock and the update count are
        // reset here for each case.
        Reset();
        SetGameClock(0.0f);
        updates_ = 0;
        for (const auto& [index, score] : c.scores)
            AddScoreText(index, score);
        Start();
        RunToState(1);
        // Taken in state 1, because the ranking is made on the way to state 2; everything from
        // this id on is new.
        const uint32_t firstNew = GetObjectManager().GetLastId() + 1;
        RunToState(2);
        const RankingShown shown = FindRanking(firstNew);
        ASSERT_EQ(shown.pictures.size(), 4u);
        ASSERT_EQ(shown.texts.size(), 5u);
        for (size_t rank = 0; rank < 4; ++rank) {
            // The columns stand 7 apart, at x -10, -3, 4 and 11, and each score text is one unit
            // to the left of its picture.
            const float x = -10.0f + 7.0f * static_cast<float>(rank);
            const Transform* picture = shown.pictures[rank]->GetComponent<Transform>();
            EXPECT_EQ(shown.pictures[rank]->GetComponent<Sprite>()->texturePath, c.images[rank]);
            EXPECT_FLOAT_EQ(picture->position.x, x);
            EXPECT_FLOAT_EQ(picture->position.y, 0.0f);
            EXPECT_FLOAT_EQ(picture->graphicsScale.x, sizes[rank]);
            EXPECT_FLOAT_EQ(picture->graphicsScale.y, sizes[rank]);
            EXPECT_NEAR(picture->orientation.k, 1.0f, 1e-6f);
            const Transform* text = shown.texts[rank]->GetComponent<Transform>();
            EXPECT_EQ(shown.texts[rank]->GetComponent<SpriteText>()->text, c.texts[rank]);
            EXPECT_FLOAT_EQ(text->position.x, x - 1.0f);
            EXPECT_FLOAT_EQ(text->position.y, -9.0f);
            EXPECT_FLOAT_EQ(text->graphicsScale.x, 0.02f);
        }
        // The fifth text belongs to no rank; it is empty and sits below the row of scores.
        const Transform* last = shown.texts[4]->GetComponent<Transform>();
        EXPECT_EQ(shown.texts[4]->GetComponent<SpriteText>()->text, "");
        EXPECT_FLOAT_EQ(last->position.y, -11.0f);

        // The score texts go dark when the stage fades back in.
        RunToState(4);
        for (const auto& [index, score] : c.scores) {
            (void)score;
            EXPECT_FALSE(
                GetObjectManager().FindObjectByName(ScoreTextNames[index])->GetComponent<SpriteText>()->active);
        }
    }
}

TEST_F(WinScreen, OneEnterOpensTheEndMenuEscClosesItAndTheNextEnterReopens)
{
    Start();
    RunToState(4);
    // Menu input runs before the object walk, so this Enter finds no menu to act on and then opens
    // one. It does not also activate Restart.
    FrameWithKeys({SDLK_RETURN});
    ASSERT_NE(GetMenuManager().current, nullptr);
    EXPECT_TRUE(EndMenuShown());
    EXPECT_EQ(SelectedImage(), "Restart.png");
    EXPECT_FLOAT_EQ(PositionOf(Current()->buttons[0]->object).x, 2.5f);
    EXPECT_TRUE(IsPaused());
    sound::PlaybackState music = sound::PlaybackState::Playing;
    GetAudioState().currentMusic.GetState(&music);
    // Stopping and not Stopped, because the sound clock does not move during these tests.
    EXPECT_EQ(music, sound::PlaybackState::Stopping);

    FrameWithKeys({SDLK_ESCAPE});
    EXPECT_EQ(GetMenuManager().current, nullptr);
    EXPECT_FALSE(IsPaused());
    Frame();
    // Once the menu is gone the shown flag has to fall, or the Space below could not open it
    // again.
    EXPECT_FALSE(EndMenuShown());
    FrameWithKeys({SDLK_SPACE});
    EXPECT_NE(GetMenuManager().current, nullptr);

    // Quit acts at once from the end menu.
    FrameWithKeys({SDLK_RIGHT});
    EXPECT_EQ(SelectedImage(), "QuitGame.png");
    // Unlike in the pause menu, there is no confirm step: the loop is told to end on this key
    // press.
    FrameWithKeys({SDLK_RETURN});
    EXPECT_FALSE(System::IsRunning());
    System::SetRunning(true);
}

TEST_F(WinScreen, EscWithTheEndMenuClosedOpensThePauseMenu)
{
    Start();
    RunToState(4);
    FrameWithKeys({SDLK_ESCAPE});
    ASSERT_NE(GetMenuManager().current, nullptr);
    EXPECT_EQ(Current()->buttons.size(), 6u);
    // Frozen meanwhile.
    const float clock = GameClock();
    // The pause menu holds back the object walk and the clock, so the win screen's timing does not
    // run on behind it.
    Frame();
    EXPECT_FLOAT_EQ(GameClock(), clock);
}

// A single pad press is not enough, unlike Enter: the first A only arms the end menu and the
// second opens it.
TEST_F(WinScreen, PadArmsWithOnePressAndOpensWithTheNext)
{
    Gamepad& pad = Gamepads()[2];
    pad.simulated = true;
    Start();
    RunToState(4);
    for (int press = 0; press < 2; ++press) {
        pad.previousButtons[Gamepad::A] = false;
        pad.buttons[Gamepad::A] = true;
        Frame();
        EXPECT_EQ(GetMenuManager().current != nullptr, press == 1) << "press " << press;
        // Rolls the button by hand to released, so the A of the next round is a fresh press again.
        pad.previousButtons[Gamepad::A] = true;
        pad.buttons[Gamepad::A] = false;
        if (press == 0)
            Frame();
    }
    pad.simulated = false;
    pad.previousButtons[Gamepad::A] = false;
}

TEST_F(WinScreen, InputsBeforeTheLastStateDoNotArm)
{
    Start();
    // Keys go down in each frame up to and including the one that reaches state 4, and even that
    // last one must not arm.
    while (script_->state < 4) {
        FrameWithKeys({SDLK_RETURN, SDLK_a});
        EXPECT_FALSE(EndMenuArmed());
    }
}

// The object is dead but not yet swept, so its script still exists. Neither the object walk nor a
// direct Update may react to the Enter that is down.
TEST_F(WinScreen, DeadWinScreenDoesNotActOnTheRestartFrame)
{
    Start();
    RunToState(4);
    // A restart from the pause menu kills every object, then the same Enter
    // reaches the object walk.
    GetObjectManager().GetObject(objectId_)->alive = false;
    Input::Update();
    Input::SetKeyState(SDLK_RETURN, true);
    GetObjectManager().UpdateObjects(TimeStep());
    EXPECT_FALSE(EndMenuArmed());
    // Called past the object walk, so the script's own check for a dead object is tested as well.
    script_->Update(TimeStep());
    EXPECT_EQ(GetMenuManager().current, nullptr);
    Input::Update();
    Input::SetKeyState(SDLK_RETURN, false);
}

TEST_F(WinScreen, DeadWinScreenRunsNoTimedAction)
{
    Start();
    // Stops after 236 updates, one short of the 237 at which state 1 begins.
    RunToState(1, 236);
    GameObject* player = Named("Player1", true);
    const uint32_t playerId = player->id;
    GameObject* segments = Named("segmentmanager", false);
    GetObjectManager().GetObject(objectId_)->alive = false;
    // The kill and the time of the first action fall in one frame.
    SetGameClock(GameClock() + 1.0f);
    GetObjectManager().UpdateObjects(TimeStep());
    EXPECT_EQ(script_->state, 0);
    EXPECT_TRUE(segments->alive);
    EXPECT_TRUE(GetObjectManager().GetObject(playerId)->alive);
    EXPECT_TRUE(GameStarted());
}

// The fader loads but has no Sprite to fade, and the score text has no SpriteText to hide. The
// states must still follow their times and end at update 367, as with whole files.
TEST_F(WinScreen, BrokenFilesAndMissingComponentsAreSkipped)
{
    TestTempDir dir;
    // A fader whose object has no Sprite; no "finish" and no "winscreen".
    WriteTestFile(dir.File("fader"), ReadTestFile(std::string(BRINEWHIRL_TEST_DIR) + "/menus/fixtures/closing_panel"));
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    Named("ScoreText", false)->Core = true;  // no SpriteText
    testing::internal::CaptureStdout();
    Start();
    EXPECT_EQ(RunToState(4), 367);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(script_->fader.Get(), nullptr);
    // Leaves the temporary folder while it still exists, before dir goes out of scope.
    ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
}

// With no files at all the load message is printed and the fader reference stays unset. The count
// is again 367, so the timing depends on the clock and not on the fader.
TEST_F(WinScreen, NoFaderFileStillReachesTheEnd)
{
    TestTempDir dir;
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    testing::internal::CaptureStdout();
    Start();
    EXPECT_EQ(RunToState(4), 367);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("CAN'T FIND YO LEVEL, YA DON GOOFED!"), std::string::npos);
    EXPECT_FALSE(script_->fader.IsSet());
    ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
}

}  // namespace
