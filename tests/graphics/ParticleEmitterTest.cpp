// Particle emitters without a window: spawn timing and random draws with a
// fixed seed, ageing and the streams, pool reuse and resizing, refused
// capacities, and the saved form.
#include "graphics/ParticleEmitter.h"
#include "core/GameTime.h"
#include "core/Random.h"
#include "core/Serializer.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "support/TempDirHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The sequence the game's generator gives after a seed, without touching it.
struct ReferenceRandom {
    explicit ReferenceRandom(unsigned seed) : state(seed) {}
    int Next()
    {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. Seed 10 gives the
        // state 4671141, whose upper half is 71, so the first draw is 71. The mask keeps results
        // within 0 to 32767.
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }
    unsigned state;
};

// Maps a draw to the closed range: 0 gives min and 32767 gives max. For -5 to 5, a draw of 71
// gives -5 + 710 / 32767, about -4.978. The order of operations matters to the last bits of the
// float.
float InRange(float min, float max, int r)
{
    return min + static_cast<float>(r) * (max - min) / 32767.0f;
}

// The player's bubble trail: every range closed, 0.3 s of life.
void MakeTrail(BasicParticleEmitter& emitter)
{
    emitter.textureName = "particlebubble.png";
    // Setting both ends of a range to the same value closes it, and a closed range takes no random
    // number. Opening one of these would shift the draws that the trail test checks.
    emitter.startingPositionMin = emitter.startingPositionMax = Vec3();
    emitter.minVelocity = emitter.maxVelocity = Vec3();
    emitter.minAcceleration = emitter.maxAcceleration = Vec3();
    emitter.minScale = emitter.maxScale = Vec3(0.5f, 0.5f, 0.0f);
    emitter.minLifespan = emitter.maxLifeSpan = 0.3f;
}

// Gives each test an emitter whose owner stands at (2, -3, 0) and a generator freshly seeded with
// 10, so ReferenceRandom(10) predicts every draw the emitter makes.
struct EmitterFixture : ::testing::Test {
    void SetUp() override
    {
        owner.GetComponent<Transform>()->position = Vec3(2.0f, -3.0f, 0.0f);
        emitter.owner = &owner;
        SeedRandom(10);
    }
    // Updates until the first spawn; returns how many updates that took.
    int UpdateUntilSpawn(int limit = 1000)
    {
        for (int i = 1; i <= limit; ++i) {
            emitter.Update(NominalTimeStep);
            if (emitter.InstanceCount() > 0)
                return i;
        }
        return -1;
    }
    // The emitter points at owner, so owner is declared first: members are destroyed in reverse
    // order and the emitter goes before the object it refers to.
    GameObject owner;
    BasicParticleEmitter emitter;
};

TEST_F(EmitterFixture, DefaultsSpawnEveryTwelveUpdatesWithThreeDraws)
{
    EXPECT_EQ(emitter.particles.size(), 100u);
    EXPECT_EQ(emitter.velocities.size(), 100u);
    ASSERT_EQ(UpdateUntilSpawn(), 12);

    // Position x, position y and velocity x are the only open ranges.
    ReferenceRandom reference(10);
    // Declarators in one declaration are initialised left to right, so the three values take the
    // draws in the same order as the emitter does.
    const int px = reference.Next(), py = reference.Next(), vx = reference.Next();
    const Particle& first = emitter.particles[0];
    // A new particle is already moved and aged in the update that spawns it. Its velocity gains
    // the acceleration before it is used, so y has moved by -10 * step * step after a single
    // update, and life is one step short of 5.
    EXPECT_FLOAT_EQ(first.position.x, 2.0f + InRange(-5.0f, 5.0f, px) + InRange(-10.0f, 10.0f, vx) * NominalTimeStep);
    EXPECT_FLOAT_EQ(first.position.y, -3.0f + InRange(-5.0f, 5.0f, py) - 10.0f * NominalTimeStep * NominalTimeStep);
    EXPECT_EQ(first.scale.x, 1.0f);
    EXPECT_EQ(first.scale.z, 1.0f);
    EXPECT_FLOAT_EQ(first.life, 5.0f - NominalTimeStep);
    // The game's next number equals the reference's fourth, so the spawn used exactly three draws.
    EXPECT_EQ(Random(), reference.Next());

    // One spawn per twelve updates from then on.
    for (int i = 0; i < 12 * 10; ++i)
        emitter.Update(NominalTimeStep);
    // The first particle plus ten more from 120 updates. None has died yet, since a life of 5 s
    // lasts far longer than that.
    EXPECT_EQ(emitter.InstanceCount(), 11u);
}

TEST_F(EmitterFixture, DefaultParticleIsDrawnFor588UpdatesAndThePoolIsNeverExhausted)
{
    ASSERT_EQ(UpdateUntilSpawn(), 12);
    // Starts at 1 because the update that spawned the particle has also drawn it.
    int drawnUpdates = 1;
    size_t most = 0;
    bool secondSlotUsed = false;
    for (int i = 0; i < 2000; ++i) {
        emitter.Update(NominalTimeStep);
        // The flag latches once slot 0 has been seen dead, so a later particle that reuses the
        // slot is not added to the first one's count.
        if (emitter.particles[0].life > 0.0f && !secondSlotUsed)
            ++drawnUpdates;
        secondSlotUsed = secondSlotUsed || emitter.particles[0].life <= 0.0f;
        most = std::max(most, emitter.InstanceCount());
    }
    // With steps of 0.0085 s, 588 updates use up 4.998 s of the 5 s life and the next one ends it.
    // At one spawn per twelve updates, 588 / 12 = 49 particles are alive together, well below the
    // pool's 100.
    EXPECT_EQ(drawnUpdates, 588);
    EXPECT_LE(most, 50u);
    EXPECT_GE(most, 49u);
}

TEST_F(EmitterFixture, TrailDrawsNoRandomNumbersAndFadesInItsLastSecond)
{
    MakeTrail(emitter);
    ASSERT_EQ(UpdateUntilSpawn(), 12);
    const Particle& particle = emitter.particles[0];
    EXPECT_EQ(particle.position, Vec3(2.0f, -3.0f, 0.0f));
    EXPECT_EQ(particle.scale.x, 0.5f);
    EXPECT_EQ(particle.scale.y, 0.5f);
    // Alpha falls by one step per update within the last second of life. A trail particle lives
    // only 0.3 s, so it fades from its first update: 1 - 0.0085 = 0.9915.
    EXPECT_NEAR(emitter.colours[0].a, 0.9915f, 1e-4);

    int drawn = 1;
    float lastAlpha = emitter.colours[0].a;
    size_t most = 1;
    for (int i = 0; i < 34; ++i) {
        emitter.Update(NominalTimeStep);
        most = std::max(most, emitter.InstanceCount());
        if (emitter.particles[0].life > 0.0f) {
            ++drawn;
            lastAlpha = emitter.colours[0].a;
        }
    }
    // 35 updates use 0.2975 s of the 0.3 s life and a 36th would pass it. The last drawn alpha is
    // therefore 1 - 0.2975 = 0.7025, not 0: the particle vanishes while still mostly opaque.
    EXPECT_EQ(drawn, 35);
    EXPECT_NEAR(lastAlpha, 0.7025f, 1e-3);
    // Spawns are twelve updates apart and each particle is drawn for 35, so no more than three
    // overlap.
    EXPECT_LE(most, 3u);
    ReferenceRandom reference(10);
    // The generator still stands at its first number after several spawns, so closed ranges, the
    // spawn interval's included, draw nothing.
    EXPECT_EQ(Random(), reference.Next());
}

// An interval of 0.001 s fits into one step several times over, yet the count must rise by just
// one per update. Twenty updates stay below the 35 that a trail particle lives, so no death
// disturbs the count.
TEST_F(EmitterFixture, IntervalBelowTheStepStillSpawnsOncePerUpdate)
{
    MakeTrail(emitter);
    emitter.spawnIntervalMin = emitter.spawnIntervalMax = 0.001f;
    emitter.spawnTimer = 0.0f;
    for (size_t i = 1; i <= 20; ++i) {
        emitter.Update(NominalTimeStep);
        EXPECT_EQ(emitter.InstanceCount(), i);
    }
}

TEST_F(EmitterFixture, FullPoolReusesIndexZero)
{
    MakeTrail(emitter);
    // A life this long keeps both slots occupied, so the third spawn finds no dead particle.
    emitter.minLifespan = emitter.maxLifeSpan = 100.0f;
    emitter.maxParticles = 2;
    emitter.spawnIntervalMin = emitter.spawnIntervalMax = 0.001f;
    emitter.spawnTimer = 0.0f;
    // The first spawn takes slot 0 of the old pool of 100, and the second takes slot 1 of the new
    // pool of 2.
    emitter.Update(NominalTimeStep);  // resized after this update's spawn
    emitter.Update(NominalTimeStep);
    ASSERT_EQ(emitter.particles.size(), 2u);
    EXPECT_EQ(emitter.lastUsed, 1u);
    // Marks the particle in slot 0. Its life is too long for fading to begin, so an alpha of 1
    // after the next update can only come from a fresh spawn over it.
    emitter.particles[0].color.a = 0.25f;
    emitter.Update(NominalTimeStep);
    EXPECT_EQ(emitter.lastUsed, 0u);
    EXPECT_EQ(emitter.particles[0].color.a, 1.0f);
    EXPECT_EQ(emitter.InstanceCount(), 2u);
}

// Ageing comes before the list of instances is built: a life of 0.005 s is less than one step, so
// particle 3 is dead by then and only particle 7 is counted.
TEST_F(EmitterFixture, ParticleEndingInAnUpdateIsNotDrawnInIt)
{
    ParticleEmitter plain;
    plain.particles[3].life = 0.005f;
    plain.particles[7].life = 1.0f;
    plain.Update(NominalTimeStep);
    ASSERT_EQ(plain.InstanceCount(), 1u);
    EXPECT_LE(plain.particles[3].life, 0.0f);
    // A plain emitter never spawns.
    for (int i = 0; i < 100; ++i)
        plain.Update(NominalTimeStep);
    // Particle 7 has aged 101 steps, about 0.86 s of its 1 s life, so it is still the one
    // instance.
    EXPECT_EQ(plain.InstanceCount(), 1u);
}

// The particle, velocity and acceleration lists are indexed alike and must keep the same length
// whether the pool shrinks or grows.
TEST_F(EmitterFixture, ShrinkingThePoolShrinksEveryList)
{
    emitter.lastUsed = 50;
    emitter.maxParticles = 10;
    emitter.Update(NominalTimeStep);
    EXPECT_EQ(emitter.particles.size(), 10u);
    EXPECT_EQ(emitter.velocities.size(), 10u);
    EXPECT_EQ(emitter.accelerations.size(), 10u);
    // A lastUsed beyond the pool still finds a dead particle below it.
    EXPECT_EQ(emitter.FindUnusedParticle(), 0u);
    emitter.maxParticles = 40;
    emitter.Update(NominalTimeStep);
    EXPECT_EQ(emitter.velocities.size(), 40u);
}

// The pool still has its 100 slots during the first update, but the default timer needs twelve
// updates to spawn, so the resize to zero comes first. From then on the search for a free slot has
// to return NoParticle instead of an index.
TEST_F(EmitterFixture, EmptyPoolSpawnsAndDrawsNothing)
{
    emitter.maxParticles = 0;
    for (int i = 0; i < 100; ++i)
        emitter.Update(NominalTimeStep);
    EXPECT_TRUE(emitter.particles.empty());
    EXPECT_EQ(emitter.InstanceCount(), 0u);
    EXPECT_EQ(emitter.FindUnusedParticle(), ParticleEmitter::NoParticle);
    // No spawn, so no random numbers were drawn.
    ReferenceRandom reference(10);
    EXPECT_EQ(Random(), reference.Next());
}

TEST_F(EmitterFixture, AbsurdCapacityIsRefusedAndThePoolKept)
{
    const struct {
        uint32_t asked;
        bool accepted;
    } cases[] = {
        {MaxParticleCapacity, true},
        {MaxParticleCapacity + 1, false},
        {4294967295u, false},  // -1 typed into the editor or saved in a file
    };
    for (const auto& c : cases) {
        BasicParticleEmitter fresh;
        fresh.maxParticles = c.asked;
        testing::internal::CaptureStdout();
        // The second update shows that a refusal is reported once: the first one sets maxParticles
        // back to the pool's size, so nothing is left to refuse and the output stays a single
        // line.
        fresh.Update(NominalTimeStep);
        fresh.Update(NominalTimeStep);
        const std::string printed = testing::internal::GetCapturedStdout();
        if (c.accepted) {
            EXPECT_EQ(fresh.particles.size(), c.asked);
            EXPECT_EQ(printed, "");
        } else {
            EXPECT_EQ(fresh.particles.size(), 100u) << c.asked;
            EXPECT_EQ(fresh.maxParticles, 100u);
            EXPECT_EQ(printed, "Particle count " + std::to_string(c.asked) + " refused: at most 10000\n");
        }
    }
}

// Emitters add themselves on construction and leave on destruction, and the rest keep their order:
// once a is deleted, b moves down into its place. Counting from before allows for emitters that
// already exist.
TEST(ParticleEmitterList, FollowsConstructionAndDestruction)
{
    const size_t before = ParticleEmitterList().size();
    auto* a = new ParticleEmitter();
    auto* b = new BasicParticleEmitter();
    ASSERT_EQ(ParticleEmitterList().size(), before + 2);
    EXPECT_EQ(ParticleEmitterList()[before], a);
    EXPECT_EQ(ParticleEmitterList()[before + 1], b);
    delete a;
    ASSERT_EQ(ParticleEmitterList().size(), before + 1);
    EXPECT_EQ(ParticleEmitterList()[before], b);
    delete b;
    EXPECT_EQ(ParticleEmitterList().size(), before);
}

TEST(ParticleEmitterSave, SavedLinesReadBackInOrder)
{
    // The cache of file texts is cleared here and at the end, so that no text kept from one test
    // is met by another.
    TextFileCache::Clear();
    TestTempDir dir;
    BasicParticleEmitter saved;
    saved.textureName = "shiny.png";
    saved.maxParticles = 30;
    saved.minLifespan = 1.5f;
    saved.maxLifeSpan = 2.5f;
    // The values differ from field to field, and between the minimum and maximum of each range, so
    // lines read in the wrong order would show up.
    saved.startingPositionMin = Vec3(-1, -2, -3);
    saved.startingPositionMax = Vec3(1, 2, 3);
    saved.minVelocity = Vec3(-4, 0.5f, 0);
    saved.maxVelocity = Vec3(4, 1.5f, 0);
    saved.minAcceleration = Vec3(0, 1, 0);
    saved.maxAcceleration = Vec3(0, 2, 0);
    saved.minScale = Vec3(0.2f, 0, 0);
    saved.maxScale = Vec3(0.4f, 0, 0);
    saved.spawnIntervalMin = 0.05f;
    saved.spawnIntervalMax = 0.25f;
    saved.setcolor = Vec3(0.5f, 0.5f, 0.5f);

    const std::string file = dir.File("bpe");
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    saved.Serialize(writer);
    writer.Close();
    const std::string text = ReadTestFile(file);
    // rfind with position 0 can match only at the very start, so this checks that the text begins
    // with these lines.
    EXPECT_EQ(text.rfind("{\n\ttextureName: shiny.png\n\tparticleCount: 30\n\tminLifespan: 1.5\n\tmaxLifeSpan: 2.5\n"
                         "\tx: -1\n\ty: -2\n\tz: -3\n",
                         0),
              0u)
        << text;
    // An opening brace, 30 values and a closing brace: the name, the count, two lifespans, eight
    // vectors of three lines each and two intervals make 1 + 1 + 2 + 24 + 2 = 30.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 30 + 1);

    BasicParticleEmitter loaded;
    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    loaded.Deserialize(reader);
    EXPECT_EQ(loaded.textureName, "shiny.png");
    EXPECT_EQ(loaded.maxParticles, 30u);
    EXPECT_EQ(loaded.particles.size(), 100u);  // the capacity applies at the next update
    EXPECT_EQ(loaded.minLifespan, 1.5f);
    EXPECT_EQ(loaded.maxLifeSpan, 2.5f);
    EXPECT_EQ(loaded.startingPositionMin, saved.startingPositionMin);
    EXPECT_EQ(loaded.startingPositionMax, saved.startingPositionMax);
    EXPECT_EQ(loaded.minVelocity, saved.minVelocity);
    EXPECT_EQ(loaded.maxVelocity, saved.maxVelocity);
    EXPECT_EQ(loaded.minAcceleration, saved.minAcceleration);
    EXPECT_EQ(loaded.maxAcceleration, saved.maxAcceleration);
    EXPECT_EQ(loaded.minScale, saved.minScale);
    EXPECT_EQ(loaded.maxScale, saved.maxScale);
    EXPECT_EQ(loaded.spawnIntervalMin, 0.05f);
    EXPECT_EQ(loaded.spawnIntervalMax, 0.25f);
    EXPECT_EQ(loaded.setcolor, Vec3(1, 1, 1));  // not saved
    loaded.Update(NominalTimeStep);
    EXPECT_EQ(loaded.particles.size(), 30u);
    TextFileCache::Clear();
}

}  // namespace
