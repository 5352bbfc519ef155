// The arena after a restart: every object the code makes, in its place with
// its parts and scripts in order; the demonstration toggle; a second arena
// beside the first; a missing scenery file; the hook that closes the menus.
#include "tests/gameplay/ArenaTestHelpers.h"

#include "gameplay/actors/Stun.h"
#include "gameplay/match/GameTimer.h"
#include "gameplay/players/ArenaBounds.h"
#include "gameplay/scoring/ScoreScript.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/SpriteText.h"
#include "physics/Collider.h"
#include "physics/WobblyPuller.h"

namespace {

// The row's place in Rows is a value under test too: the table test compares it with the player's
// Controller, the meter's Team and the index given to ScorePuller and PlayerObject. Reordering the
// rows therefore changes what is expected, even with the same names in them.
struct PlayerRow {
    const char* name;
    const char* meter;
    const char* image;
    const char* scoreText;
    const char* label;
    Vec3 start;
    Vec3 textAt;
};

const PlayerRow Rows[4] = {
    {"Player1", "P1Force", "rp.png", "ScoreText", "Red Score", Vec3(-2, 2, 0), Vec3(-16, 5, 0)},
    {"Player2", "P2Force", "wp.png", "ScoreText2", "White Score", Vec3(2, 2, 0), Vec3(16, 5, 0)},
    {"Player3", "P3Force", "bp.png", "ScoreText3", "Blue Score", Vec3(-2, -2, 0), Vec3(-16, -5, 0)},
    {"Player4", "P4Force", "gp.png", "ScoreText4", "Yellow Score", Vec3(2, -2, 0), Vec3(16, -5, 0)},
};

// Gives the script names in box order, so comparing the result checks the order as well as the
// presence of scripts. An object without a ScriptBox gives an empty list, because the loop tests
// the box before it reads the count.
std::vector<std::string> ScriptNames(const GameObject* object)
{
    std::vector<std::string> names;
    const ScriptBox* box = object->GetComponent<ScriptBox>();
    for (size_t i = 0; box != nullptr && i < box->ScriptCount(); ++i)
        names.emplace_back(box->ScriptAt(i)->GetName());
    return names;
}

// The hook takes no arguments and returns nothing, so its count has to live outside the test body.
// A test that reads it sets it to 0 first.
int MenuCloses = 0;
void CountMenuClose()
{
    ++MenuCloses;
}

// No frame runs between the restart and the checks, so the values are those left by the build
// itself, before any script has had an update.
TEST_F(ArenaTest, RestartBuildsTheArenaTable)
{
    RestartGame();
    EXPECT_TRUE(GameStarted());
    EXPECT_EQ(BackgroundObject()->GetComponent<Sprite>()->texturePath, "background.png");
    EXPECT_EQ(BackgroundObject()->GetComponent<Transform>()->position, Vec3(0, 0, -5));
    EXPECT_EQ(BackgroundObject()->GetComponent<Transform>()->graphicsScale, Vec3(50, 50, 0));

    for (int i = 0; i < 4; ++i) {
        const PlayerRow& row = Rows[i];
        SCOPED_TRACE(row.name);
        // The score text and its puller.
        ASSERT_EQ(Living(row.scoreText).size(), 1u);
        // The count of one just above makes this lookup unambiguous; with two living objects of
        // that name the checks below could look at the wrong one.
        GameObject* text = Named(row.scoreText);
        EXPECT_TRUE(text->Core);
        EXPECT_EQ(text->GetComponent<Transform>()->position, row.textAt);
        EXPECT_EQ(text->GetComponent<Transform>()->graphicsScale, Vec3(0.01f, 0.01f, 0));
        EXPECT_EQ(ScriptNames(text), std::vector<std::string>{"ScoreScript"});
        EXPECT_EQ(text->GetScript<ScoreScript>()->label, row.label);
        ASSERT_NE(text->GetComponent<SpriteText>(), nullptr);
        // Still empty because the label is written in the first frame; the next test runs that
        // frame and then reads "Red Score: 0".
        EXPECT_EQ(text->GetComponent<SpriteText>()->text, "");
        ASSERT_NE(ScorePuller(i), nullptr);
        // Compares addresses, so the puller must hold this very text's transform and not an equal
        // one from another object.
        EXPECT_EQ(ScorePuller(i)->GetTarget(), text->GetComponent<Transform>());
        EXPECT_EQ(ScorePuller(i)->forwardPower, 2.0f);
        EXPECT_EQ(ScorePuller(i)->_sidewaysPower, 1.25f);
        EXPECT_EQ(ScorePuller(i)->_sidewaysPeriod, 0.5f);

        // The player.
        ASSERT_EQ(Living(row.name).size(), 1u);
        GameObject* player = Named(row.name);
        EXPECT_TRUE(player->Core);
        EXPECT_EQ(player->GetComponent<Transform>()->position, row.start);
        EXPECT_EQ(player->GetComponent<Transform>()->graphicsScale, Vec3(1, 1, 0));
        EXPECT_EQ(player->GetComponent<Sprite>()->texturePath, row.image);
        const auto* sphere = player->GetComponent<VornPhysics::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_EQ(sphere->radius, 0.5f);
        EXPECT_EQ(sphere->restitution, 3.0f);
        const auto* body = player->GetComponent<VornPhysics::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->inverseMass, 1.0f);
        EXPECT_FALSE(body->rotationLocked_);
        // The list is compared in order, so adding, dropping or moving a script in the player's
        // box fails here.
        EXPECT_EQ(ScriptNames(player), (std::vector<std::string>{"CharacterController", "PrisonScript", "dizzy",
                                                                 "VelocityCap", "ppa", "bpe"}));
        const auto* controller = player->GetScript<CharacterController>();
        // Player and meter refer to each other by name: the controller holds the meter's name
        // here, and the meter's target below holds the player's. Renaming one object means
        // changing the other's string as well.
        EXPECT_EQ(controller->CurrencyID, row.meter);
        EXPECT_EQ(controller->ScoreID, row.scoreText);
        EXPECT_EQ(controller->Controller, i);
        // The reference already resolves with no frame run, so the link to the score text is made
        // during the build.
        EXPECT_EQ(controller->scoreObject.Get(), text);
        EXPECT_EQ(PlayerObject(i), player);
        const auto* prison = player->GetScript<PrisonScript>();
        EXPECT_EQ(prison->corner, Vec3(-16, 11, 1));
        EXPECT_EQ(prison->size, Vec3(32, 22, 1));
        const auto* dizzy = player->GetScript<Dizzy>();
        EXPECT_EQ(dizzy->stunStart, -1337.0f);
        EXPECT_EQ(dizzy->duration, 1.0f);
        EXPECT_EQ(dizzy->spin, 6.0f);
        EXPECT_FALSE(dizzy->active);
        const auto* trail = player->GetScript<BasicParticleEmitter>();
        EXPECT_EQ(trail->textureName, "particlebubble.png");
        // Both lifespan bounds are 0.3, which leaves no spread between them.
        EXPECT_EQ(trail->minLifespan, 0.3f);
        EXPECT_EQ(trail->maxLifeSpan, 0.3f);
        EXPECT_EQ(trail->minScale, Vec3(0.5f, 0.5f, 0));
        EXPECT_EQ(trail->startingPositionMax, Vec3());
        EXPECT_EQ(trail->minAcceleration, Vec3());
        EXPECT_EQ(trail->spawnIntervalMin, 0.1f);

        // Its meter, out of sight.
        ASSERT_EQ(Living(row.meter).size(), 1u);
        GameObject* meter = Named(row.meter);
        EXPECT_TRUE(meter->Core);
        // Three separate settings keep the meter from being seen: the far position, the zero scale
        // and the sprite's visibility flag. Each is checked, so losing one of them shows up even
        // while the others still hide it.
        EXPECT_EQ(meter->GetComponent<Transform>()->position, Vec3(-999, 0, 0));
        EXPECT_EQ(meter->GetComponent<Transform>()->graphicsScale, Vec3(0, 0, 0));
        EXPECT_EQ(meter->GetComponent<Sprite>()->texturePath, "RedBox.png");
        EXPECT_FALSE(meter->GetComponent<Sprite>()->visibility);
        const auto* force = meter->GetScript<ForceCurrency>();
        ASSERT_NE(force, nullptr);
        EXPECT_EQ(force->Team, i);
        EXPECT_EQ(force->target, row.name);
        EXPECT_EQ(force->Max, 10);
        EXPECT_EQ(force->ResetSpeed, 0.75f);
        EXPECT_EQ(force->force, 10.0f);
    }

    // The match clock: nameless, above the arena.
    int clocks = 0;
    // Having no name, the clock can't be found with Named, so the search goes by script key over
    // the whole object list. Counting the matches also catches a second clock.
    for (GameObject* object : GetObjectManager().GetObjects())
        if (object->GetScript(GameTimer::Key) != nullptr) {
            ++clocks;
            EXPECT_EQ(object->name, "");
            EXPECT_TRUE(object->Core);
            EXPECT_EQ(object->GetComponent<Transform>()->position, Vec3(0, 10, 0));
        }
    EXPECT_EQ(clocks, 1);

    // Scenery: the generators are made Core, the boards are remembered.
    for (GameObject* object : GetObjectManager().GetObjects()) {
        // rfind with start position 0 can match at the very beginning only, which makes it a
        // prefix test. It is needed because the players carry a BasicParticleEmitter as well and
        // would pass the first condition.
        if (object->GetScript(BasicParticleEmitter::Key) != nullptr && object->name.rfind("bubblegen", 0) == 0) {
            EXPECT_TRUE(object->Core) << object->name;
        }
    }
    ASSERT_EQ(ScoreBoards().size(), 4u);
    for (const ObjectRef& board : ScoreBoards())
        EXPECT_NE(board.GetLive(), nullptr);
    EXPECT_EQ(Living("chain1").size(), 1u);
}

TEST_F(ArenaTest, ScoreTextsShowTheirLabelsAfterTheFirstFrame)
{
    RestartGame();
    // One frame is enough for the scripts to fill in the texts that were empty straight after the
    // build.
    GameFrame();
    EXPECT_EQ(Named("ScoreText")->GetComponent<SpriteText>()->text, "Red Score: 0");
    EXPECT_EQ(Named("ScoreText2")->GetComponent<SpriteText>()->text, "White Score: 0");
    EXPECT_EQ(Named("ScoreText3")->GetComponent<SpriteText>()->text, "Blue Score: 0");
    EXPECT_EQ(Named("ScoreText4")->GetComponent<SpriteText>()->text, "Yellow Score: 0");
}

TEST_F(ArenaTest, RestartReplacesEverythingAndLookupsFindTheNewSet)
{
    RestartGame();
    GameFrame();
    // Ids are kept instead of pointers, because the sweep in the next frame removes the old
    // objects and a pointer to one would dangle.
    const uint32_t oldPlayer = Named("Player1")->id;
    const uint32_t oldText = Named("ScoreText")->id;
    RestartGame();
    // Dead before the sweep, so the names already find the new objects.
    EXPECT_NE(Named("Player1")->id, oldPlayer);
    EXPECT_NE(Named("ScoreText")->id, oldText);
    // A killed object stays reachable by id until the sweep, so it can still be asked for its
    // alive flag here; after the frame below the same call gives null.
    EXPECT_FALSE(GetObjectManager().GetObject(oldPlayer)->alive);
    GameFrame();
    EXPECT_EQ(GetObjectManager().GetObject(oldPlayer), nullptr);
    EXPECT_EQ(Living("Player1").size(), 1u);
    EXPECT_EQ(Living("chain1").size(), 1u);
    // The puller has to follow the new score text, since the transform it aimed at before the
    // restart has gone with the old object.
    EXPECT_EQ(ScorePuller(0)->GetTarget(), Named("ScoreText")->GetComponent<Transform>());
}

// Switching the demonstration on builds a new game, seen by the new player id. Switching it off
// keeps the running game, so the id stays the same.
TEST_F(ArenaTest, DemoToggleTwiceRestartsOnce)
{
    RestartGame();
    const uint32_t firstGame = Named("Player1")->id;
    ToggleDemoMode();
    EXPECT_TRUE(DemoModeOn());
    const uint32_t demoGame = Named("Player1")->id;
    EXPECT_NE(demoGame, firstGame);
    GameFrame();
    ToggleDemoMode();
    EXPECT_FALSE(DemoModeOn());
    EXPECT_EQ(Named("Player1")->id, demoGame);
    // The id is checked again after a frame, so a restart put off until the next update would be
    // noticed as well.
    GameFrame();
    EXPECT_EQ(Named("Player1")->id, demoGame);
}

TEST_F(ArenaTest, RestartClosesTheMenusBeforeAndAfterTheBuild)
{
    MenuCloses = 0;
    SetCloseAllMenusHook(CountMenuClose);
    RestartGame();
    EXPECT_EQ(MenuCloses, 2);
    // Taking the hook away keeps it from reaching into later tests. The restart that follows shows
    // that a null hook is accepted, with the count staying at 2.
    SetCloseAllMenusHook(nullptr);
    RestartGame();
    EXPECT_EQ(MenuCloses, 2);
}

TEST_F(ArenaTest, SecondArenaStandsBesideTheFirst)
{
    RestartGame();
    // A plain pointer will do here, because no frame runs in this test and so no sweep can remove
    // the object.
    GameObject* firstText = Named("ScoreText");
    // Called directly, the build leaves the living objects alone, unlike a restart, so both sets
    // stand together and their names appear twice.
    BuildArena();
    EXPECT_EQ(Living("Player1").size(), 2u);
    EXPECT_EQ(Living("ScoreText").size(), 2u);
    // Lookups find the first set, the pullers and boards are the second's.
    EXPECT_EQ(Named("ScoreText"), firstText);
    // Living lists the two texts with the older first, so index 1 is the second arena's.
    EXPECT_EQ(ScorePuller(0)->GetTarget(), Living("ScoreText")[1]->GetComponent<Transform>());
    // Four and not eight: the build replaces the remembered boards instead of adding to them.
    EXPECT_EQ(ScoreBoards().size(), 4u);
    EXPECT_EQ(ScoreBoards()[0].Get(), Living("scoreback1")[1]);
}

TEST_F(ArenaTest, MissingScoreboardsLeaveAnEmptyListAndTheRestStands)
{
    // The path is relative, so the file is removed from the current working directory.
    std::filesystem::remove("scorebacks");
    testing::internal::CaptureStdout();
    RestartGame();
    const std::string printed = testing::internal::GetCapturedStdout();
    size_t goofs = 0;
    // Counts the message by searching on from one character past the last hit. Exactly one is
    // expected, so the other scenery files must still have been found.
    for (size_t at = printed.find("CAN'T FIND YO LEVEL"); at != std::string::npos;
         at = printed.find("CAN'T FIND YO LEVEL", at + 1))
        ++goofs;
    EXPECT_EQ(goofs, 1u);
    EXPECT_TRUE(ScoreBoards().empty());
    EXPECT_EQ(Living("Player4").size(), 1u);
    EXPECT_EQ(Living("ScoreText4").size(), 1u);
    // Has no expectation of its own: the call must simply cope with the empty board list.
    SetScoreBoardsVisible(false);
}

}  // namespace

namespace {

sound::PlaybackState MusicState(int id)
{
    // Preset to Stopped, so a track with no instance in the map reads as stopped and not as an
    // indeterminate value.
    sound::PlaybackState state = sound::PlaybackState::Stopped;
    const auto found = GetAudioState().musicInstances.find(id);
    if (found != GetAudioState().musicInstances.end())
        found->second.GetState(&state);
    return state;
}

TEST_F(ArenaTest, TheGameTrackReplacesWhatPlayedBefore)
{
    PlaySound(0, SoundKindMusic);  // the title track
    // Without this the later check that track 0 is not playing would pass even if it had never
    // started.
    ASSERT_EQ(MusicState(0), sound::PlaybackState::Playing);
    RestartGame();
    EXPECT_NE(MusicState(0), sound::PlaybackState::Playing);
    EXPECT_EQ(MusicState(1), sound::PlaybackState::Playing);
    // A restart starts the game track again and plays nothing else.
    RestartGame();
    EXPECT_EQ(MusicState(1), sound::PlaybackState::Playing);
    EXPECT_NE(MusicState(0), sound::PlaybackState::Playing);
}

}  // namespace
