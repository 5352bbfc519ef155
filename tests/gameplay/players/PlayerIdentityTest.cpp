// Player names, colours, images, the ranking, the boss-health lookup, the
// fast-hit test and the players' collision sounds.
#include "tests/gameplay/PlayerTestHelpers.h"

#include "gameplay/players/PlayPlayerAudioScript.h"
#include "gameplay/players/PlayerIdentity.h"
#include "physics/Contact.h"

#include <map>

namespace {

TEST(PlayerNames, IndexFromName)
{
    // The first letter must be a capital P and the last character a digit from 1 to 5; the index
    // is that digit less one. What lies between is ignored, so "Pirate3" gives 2, while "P1Force"
    // fails because it ends in a letter.
    const std::pair<const char*, int32_t> cases[] = {
        {"Player1", 0},  {"Player4", 3}, {"P5", 4}, {"Player0", -1}, {"Player6", -1},
        {"player1", -1}, {"", -1},       {"P", -1}, {"P1Force", -1}, {"Pirate3", 2},
    };
    for (const auto& [name, index] : cases) {
        EXPECT_EQ(PlayerIndexFromName(name), index) << name;
        EXPECT_EQ(IsPlayerName(name), index != -1) << name;
    }
}

TEST(PlayerNames, ColoursAndTints)
{
    // Colours by name run from 0 to 255 and tints by index from 0 to 1, so a tint is the colour
    // divided by 255. The fifth player's (1, 1, 1) is therefore nearly black and becomes 1/255
    // below. A name that is no player's gives black.
    EXPECT_EQ(PlayerColorFromName("Player2"), Vec3(255, 255, 255));
    EXPECT_EQ(PlayerColorFromName("Xavier1"), Vec3(0, 0, 0));
    EXPECT_EQ(PlayerColorFromName("P5"), Vec3(1, 1, 1));
    struct Case {
        int32_t index;
        Vec3 tint;
    };
    const Case cases[] = {
        {0, Vec3(1, 0, 0)},
        {1, Vec3(1, 1, 1)},
        {2, Vec3(0, 0, 1)},
        {3, Vec3(1, 1, 0)},
        {4, Vec3(1.0f / 255.0f, 1.0f / 255.0f, 1.0f / 255.0f)},
        {5, Vec3()},
        {-1, Vec3()},
    };
    for (const Case& c : cases) {
        // Starting at -1, outside the range of a tint, shows whether the three outputs are written
        // even for an index without a player, where zeros are expected.
        float r = -1, g = -1, b = -1;
        PlayerTint(c.index, r, g, b);
        EXPECT_EQ(Vec3(r, g, b), c.tint) << c.index;
    }
}

TEST(PlayerNames, SpriteNamesStayInTheTable)
{
    EXPECT_STREQ(PlayerSpriteName(0), "rp.png");
    EXPECT_STREQ(PlayerSpriteName(1), "wp.png");
    EXPECT_STREQ(PlayerSpriteName(2), "bp.png");
    EXPECT_STREQ(PlayerSpriteName(3), "gp.png");
    // Index 4 is a valid player but has no image. It gets an empty string, not a null pointer, as
    // does an index below the table.
    EXPECT_STREQ(PlayerSpriteName(4), "");
    EXPECT_STREQ(PlayerSpriteName(-1), "");
}

TEST(Ranking, HighestFirstAndTiesInIndexOrder)
{
    using Ranking = std::vector<RankedScore>;
    // Equal scores keep their index order: 5, 7, 7, 2 ranks as 1, 2, 0, 3. A missing score stays
    // in the list and sorts below 0, and negative scores rank by value like the rest.
    const std::pair<std::array<int32_t, 4>, Ranking> cases[] = {
        {{5, 7, 7, 2}, {{1, 7}, {2, 7}, {0, 5}, {3, 2}}},
        {{0, MissingScore, 3, MissingScore}, {{2, 3}, {0, 0}, {1, MissingScore}, {3, MissingScore}}},
        {{4, 4, 4, 4}, {{0, 4}, {1, 4}, {2, 4}, {3, 4}}},
        {{-5, 0, -1, 2}, {{3, 2}, {1, 0}, {2, -1}, {0, -5}}},
    };
    for (const auto& [scores, ranking] : cases)
        EXPECT_EQ(RankScores(scores), ranking);
}

// One collision of a player with an object of the given name (none: a bodiless collider).
VornPhysics::Contact ContactWith(GameObject* player, GameObject* other)
{
    // Fills in the two bodies and leaves the other fields at their defaults, which is enough for
    // code that goes by names and velocities.
    VornPhysics::Contact contact;
    contact.bodyA = player->GetComponent<VornPhysics::RigidBody>();
    contact.bodyB = other != nullptr ? other->GetComponent<VornPhysics::RigidBody>() : nullptr;
    return contact;
}

GameObject* MakeBody(const std::string& name, Vec3 velocity = Vec3())
{
    ObjectManager& manager = GetObjectManager();
    GameObject* object = manager.GetObject(manager.CreateObject());
    object->name = name;
    PhysicsDef def;
    // The velocity has to be in the definition before AttachPhysics is called, since that call
    // makes the body from it.
    def.velocity = velocity;
    AttachPhysics(object, def);
    return object;
}

// Counts the voices of the whole audio system, not of one sound, so callers compare with a count
// taken beforehand.
int Voices()
{
    int count = 0;
    GetAudioState().system.GetVoiceCount(&count);
    return count;
}

}  // namespace

TEST_F(PlayersTest, FastHitTakesTheFirstPlayerBody)
{
    struct Case {
        const char* nameA;
        float speedA;
        const char* nameB;  // null: no body B
        float speedB;
        bool fast;
    };
    // The first body with a player's name decides alone, and its speed must exceed 2. Player1 at 1
    // against Player2 at 3 is not fast, but with the two swapped it is. Two objects that are no
    // players do not count even at 9.
    const Case cases[] = {
        {"Player1", 2.0f, "rock", 0.0f, false},   {"Player1", 2.01f, "rock", 0.0f, true},
        {"rock", 0.0f, "Player2", 3.0f, true},    {"Player1", 1.0f, "Player2", 3.0f, false},
        {"Player2", 3.0f, "Player1", 1.0f, true}, {"rock", 9.0f, nullptr, 0.0f, false},
        {"Player1", 9.0f, nullptr, 0.0f, true},   {"rock", 9.0f, "stone", 9.0f, false},
    };
    for (const Case& c : cases) {
        ClearObjectList();
        GameObject* a = MakeBody(c.nameA, Vec3(c.speedA, 0, 0));
        // Body B moves along y while body A moves along x, so the test would notice a speed taken
        // from one axis instead of the vector's length.
        GameObject* b = c.nameB != nullptr ? MakeBody(c.nameB, Vec3(0, c.speedB, 0)) : nullptr;
        // A null name is replaced before printing, because streaming a null character pointer is
        // undefined.
        EXPECT_EQ(IsFastPlayerHit(ContactWith(a, b)), c.fast) << c.nameA << " " << (c.nameB ? c.nameB : "(none)");
    }
}

TEST_F(PlayersTest, BossHealthLookup)
{
    // A negative id and one beyond the last id given out both yield null instead of a failed
    // lookup.
    EXPECT_EQ(GetBossHealth(-1337), nullptr);
    EXPECT_EQ(GetBossHealth(static_cast<int32_t>(GetObjectManager().GetLastId() + 100)), nullptr);
    GameObject* whale = MakeObject("whale");
    // The object exists but carries no scripts yet, which must also give null.
    EXPECT_EQ(GetBossHealth(static_cast<int32_t>(whale->id)), nullptr);
    auto* health = new ProbeScript("bosshealth");
    whale->AddComponent(new ScriptBox())->AddScript(health);
    // Compares pointers: the lookup returns the very script that was added.
    EXPECT_EQ(GetBossHealth(static_cast<int32_t>(whale->id)), health);
}

TEST_F(PlayersTest, PlayerSoundsByWhatWasTouched)
{
    // Each row: the name of body B's owner and the sound it starts.
    const std::pair<const char*, int> cases[] = {
        {"Player3", PlayerCollisionSoundId},
        {"barnicle", BarnacleSoundId},
        {"whale", WhaleLaughSoundId},
        {"fish1", FishLargeSoundId},
        {"Nameless", FishLargeSoundId},
        {"fish2", FishSmallSoundId},
        {"chain1", ChainHitSoundId},
        {"chain4", ChainHitSoundId},
        {"goldfish", GoldenFishSoundId},
        {"Chain1", -1},
        {"Whale", -1},
        {"", -1},
    };
    // Names are matched with their case, so "Chain1" and "Whale" start nothing, and -1 marks such
    // rows. "Nameless" shares the large fish sound with "fish1".
    PlayPlayerAudioScript ppa;
    GameObject* player = MakeBody("Player1");
    for (const auto& [name, sound] : cases) {
        GameObject* other = MakeBody(name);
        VornPhysics::Contact contact = ContactWith(player, other);
        // Taken afresh for each row, because voices from earlier rows may still be sounding.
        const int before = Voices();
        testing::internal::CaptureStdout();
        ppa.OnCollision(contact);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
        // An event at its playback cap steals its oldest voice, so a sound adds at most one.
        if (sound == -1) {
            EXPECT_EQ(Voices(), before) << name;
        } else {
            // If the sound steals a voice, the count does not rise, so an increase of exactly one
            // cannot be demanded. The pair of bounds allows for that while still requiring
            // something to be playing.
            EXPECT_LE(Voices() - before, 1) << name;
            EXPECT_GE(Voices(), 1) << name;
        }
        // The voice count cannot tell which sound played, so the exact ids are checked here from
        // the name alone.
        EXPECT_EQ(PlayerContactSounds(name), sound == -1 ? std::vector<int>{} : std::vector<int>{sound}) << name;
        if (sound != -1) {
            // The sound's description must be present under its id once the contact has been
            // handled.
            EXPECT_EQ(GetAudioState().descriptions.count(sound), 1u) << name;
        }
        UpdateAudio();
    }
    // A bodiless collider has no name and sounds nothing.
    VornPhysics::Contact bodiless = ContactWith(player, nullptr);
    const int before = Voices();
    ppa.OnCollision(bodiless);
    EXPECT_EQ(Voices(), before);
}

TEST_F(PlayersTest, APlayerTouchingAPlayerAndAChainSoundsBothOnce)
{
    PlayPlayerAudioScript ppa;
    GameObject* player = MakeBody("Player1");
    const int before = Voices();
    // Two contacts in a row with different sounds, the player collision and the chain hit, and no
    // audio update between them.
    for (const char* name : {"Player2", "chain2"}) {
        VornPhysics::Contact contact = ContactWith(player, MakeBody(name));
        ppa.OnCollision(contact);
    }
    EXPECT_LE(Voices() - before, 2);
    // Checks the total, not the increase, since a stolen voice would keep the difference below
    // two.
    EXPECT_GE(Voices(), 2);
}

TEST_F(PlayersTest, PpaIsRegistered)
{
    Script* script = CreateScript("ppa");
    ASSERT_NE(script, nullptr);
    EXPECT_STREQ(script->GetName(), "ppa");
    // The script was not handed to a ScriptBox, so the test has to delete it itself.
    delete script;
}
