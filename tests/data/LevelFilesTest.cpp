// The shipped level and archetype files (every plain file at the root of the
// data folder), each loaded in a scratch copy of that folder: nothing missing
// is reported, every object is named, immovable boxes cannot turn, box reach
// covers the box, pictures exist, and saving what was loaded gives the file
// back line for line (the grammar the engine writes). Then what the arena
// needs of its own files.
#include "core/Serializer.h"
#include "game/Registration.h"
#include "gameplay/scoring/DeathTimer.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "support/TempDirHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using VornPhysics::BoxCollider;
using VornPhysics::RigidBody;

namespace {

const fs::path DataDir = BRINEWHIRL_DATA_DIR;

std::vector<std::string> ShippedFiles()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(DataDir))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void KillAll()
{
    ObjectManager& manager = GetObjectManager();
    manager.KillEveryObject();
    manager.DestroyDeadObjects();
}

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitObjectSystem();
        KillAll();
        TextFileCache::Clear();
        original = fs::current_path();
        // Level files by their bare names; pictures are looked for in the real folder.
        for (const std::string& name : ShippedFiles())
            fs::copy_file(DataDir / name, fs::path(scratch.Path()) / name);
        fs::current_path(scratch.Path());
    }
    void TearDown() override
    {
        KillAll();
        TextFileCache::Clear();
        fs::current_path(original);
    }

    struct Loaded {
        std::vector<GameObject*> objects;
        std::string printed;
    };
    Loaded Load(const std::string& name)
    {
        KillAll();
        testing::internal::CaptureStdout();
        Loaded loaded;
        loaded.objects = LoadLevel(name.c_str());
        loaded.printed = testing::internal::GetCapturedStdout();
        return loaded;
    }
    std::string Resaved(const std::vector<GameObject*>& objects)
    {
        const std::string file = scratch.File("resaved.txt");
        Writer writer;
        EXPECT_TRUE(writer.Open(file));
        for (GameObject* object : objects) {
            writer.BeginObject(object->id);
            object->Serialize(writer);
            writer.EndBlock();
        }
        writer.Close();
        TextFileCache::Drop(file);
        return ReadTestFile(file);
    }

    TestTempDir scratch;
    fs::path original;
};

TEST_F(ShippedLevels, EveryFileLoadsCleanlyAndSavesBackToItsOwnText)
{
    const std::vector<std::string> files = ShippedFiles();
    for (const char* needed :
         {"core", "bubblegens", "floor", "scorebacks", "level1", "stunstars", "starsonfish", "theball"})
        EXPECT_NE(std::find(files.begin(), files.end(), needed), files.end()) << needed;

    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const Loaded loaded = Load(name);
        EXPECT_EQ(loaded.printed.find("could not be found."), std::string::npos) << loaded.printed;
        EXPECT_EQ(loaded.printed.find("CAN'T FIND YO LEVEL"), std::string::npos) << loaded.printed;

        for (GameObject* object : loaded.objects) {
            SCOPED_TRACE(object->name);
            EXPECT_FALSE(object->name.empty());
            EXPECT_NE(object->name, "Nameless");
            const auto* body = object->GetComponent<RigidBody>();
            const auto* box = object->GetComponent<BoxCollider>();
            const bool boxShaped = box != nullptr || object->GetComponent(ComponentType::PrimitiveAssemblage);
            if (body != nullptr && body->inverseMass == 0.0f && boxShaped) {
                EXPECT_TRUE(body->rotationLocked_) << "an immovable box that may turn";
            }
            if (box != nullptr) {
                EXPECT_GE(box->broadPhaseSize, box->halfExtents.Length() * 0.99999f);
            }
            const auto* sprite = object->GetComponent<Sprite>();
            if (sprite != nullptr && !sprite->texturePath.empty()) {
                EXPECT_TRUE(fs::exists(DataDir / "Texture" / sprite->texturePath)) << sprite->texturePath;
            }
        }
        EXPECT_EQ(WithoutObjectIds(Resaved(loaded.objects)), WithoutObjectIds(ReadTestFile(name)));
    }
}

TEST_F(ShippedLevels, CoreHoldsTheFourChainWalls)
{
    const Loaded loaded = Load("core");
    // Name, the inner face's axis and position, the picture.
    const struct {
        const char* name;
        bool vertical;
        float innerFace;
        const char* picture;
    } walls[] = {
        {"chain1", false, 10.0f, "chainfront.png"},
        {"chain2", false, -10.0f, "chainfront.png"},
        {"chain3", true, -15.0f, "chainside.png"},
        {"chain4", true, 15.0f, "chainside.png"},
    };
    for (const auto& wall : walls) {
        SCOPED_TRACE(wall.name);
        const GameObject* object = GetObjectManager().FindObjectByName(wall.name);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->Core);
        const auto* body = object->GetComponent<RigidBody>();
        const auto* box = object->GetComponent<BoxCollider>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(body->inverseMass, 0.0f);
        EXPECT_TRUE(body->rotationLocked_);
        EXPECT_EQ(box->collisionGroup, 0);
        EXPECT_FALSE(box->ghost);
        const Vec3 centre = object->GetComponent<Transform>()->position;
        const float centreAxis = wall.vertical ? centre.x : centre.y;
        const float half = wall.vertical ? box->halfExtents.x : box->halfExtents.y;
        const float face = wall.innerFace > 0 ? centreAxis - half : centreAxis + half;
        EXPECT_FLOAT_EQ(face, wall.innerFace);
        // Long enough to close the arena: the walls reach past the inner faces of the others.
        EXPECT_GE(wall.vertical ? box->halfExtents.y : box->halfExtents.x, wall.vertical ? 10.0f : 15.0f);
        ASSERT_NE(object->GetComponent<Sprite>(), nullptr);
        EXPECT_EQ(object->GetComponent<Sprite>()->texturePath, wall.picture);
    }
    // Nothing else in "core" collides.
    const std::set<std::string> wallNames = {"chain1", "chain2", "chain3", "chain4"};
    for (GameObject* object : loaded.objects)
        if (wallNames.count(object->name) == 0) {
            EXPECT_EQ(object->GetComponent<RigidBody>(), nullptr) << object->name;
        }
}

TEST_F(ShippedLevels, SceneryFilesHaveWhatTheArenaNeeds)
{
    // Floor props lie below the players and touch nothing.
    for (GameObject* object : Load("floor").objects) {
        EXPECT_LT(object->GetComponent<Transform>()->position.z, 0.0f) << object->name;
        EXPECT_EQ(object->GetComponent<RigidBody>(), nullptr) << object->name;
        EXPECT_NE(object->GetComponent<Sprite>(), nullptr) << object->name;
    }
    // Every score board has a picture to show and hide, one per score text.
    const Loaded boards = Load("scorebacks");
    EXPECT_EQ(boards.objects.size(), 4u);
    for (GameObject* object : boards.objects)
        EXPECT_NE(object->GetComponent<Sprite>(), nullptr) << object->name;
    // Bubble generators carry an emitter each.
    const Loaded generators = Load("bubblegens");
    EXPECT_FALSE(generators.objects.empty());
    for (GameObject* object : generators.objects)
        EXPECT_NE(object->GetScript(BasicParticleEmitter::Key), nullptr) << object->name;
    // The stun stars end by themselves after the stun's second.
    const Loaded stars = Load("stunstars");
    ASSERT_FALSE(stars.objects.empty());
    ASSERT_NE(stars.objects.front()->GetComponent<ScriptBox>(), nullptr);
    const auto* timer = stars.objects.front()->GetScript<DeathTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_LE(timer->endTime, 1.0f);
    EXPECT_NE(stars.objects.front()->GetComponent<Sprite>(), nullptr);
}

TEST_F(ShippedLevels, MinigamePiecesHaveWhatTheirObjectivesUse)
{
    // The crown is only a picture that follows its holder.
    const Loaded crown = Load("starsonfish");
    ASSERT_FALSE(crown.objects.empty());
    EXPECT_NE(crown.objects.front()->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(crown.objects.front()->GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(crown.objects.front()->GetComponent<VornPhysics::SphereCollider>(), nullptr);

    // The beach ball is found by name and bounces off the players and the walls.
    const Loaded ball = Load("theball");
    ASSERT_FALSE(ball.objects.empty());
    GameObject* theBall = ball.objects.front();
    EXPECT_EQ(theBall->name, "theball");
    const auto* body = theBall->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->inverseMass, 0.0f);
    const auto* sphere = theBall->GetComponent<VornPhysics::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->ghost);
    EXPECT_NE(sphere->collisionGroup, 0) << "group 0 is not tested against the group-0 walls";
    EXPECT_NE(theBall->GetComponent<Sprite>(), nullptr);
}

TEST_F(ShippedLevels, RingsShadowsAndCannonballsHaveWhatTheirCodeUses)
{
    // A free ring is found by name, swum through (a ghost) and pulled on a spring.
    const Loaded ring = Load("ringstatic");
    ASSERT_EQ(ring.objects.size(), 1u);
    GameObject* free = ring.objects.front();
    EXPECT_EQ(free->name, "ringstatic");
    const auto* ringBody = free->GetComponent<RigidBody>();
    ASSERT_NE(ringBody, nullptr);
    EXPECT_GT(ringBody->inverseMass, 0.0f);
    EXPECT_LT(ringBody->damping, 1.0f) << "a chain on springs that never calms down";
    const auto* ringSphere = free->GetComponent<VornPhysics::SphereCollider>();
    ASSERT_NE(ringSphere, nullptr);
    EXPECT_TRUE(ringSphere->ghost);
    ASSERT_NE(free->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(free->GetComponent<Sprite>()->r, 1.0f) << "drawn white, so a player's tint shows";

    // The shadow takes its growth script in its own box.
    const Loaded shadow = Load("shadow");
    ASSERT_EQ(shadow.objects.size(), 1u);
    EXPECT_NE(shadow.objects.front()->GetComponent<Sprite>(), nullptr);
    EXPECT_NE(shadow.objects.front()->GetComponent<ScriptBox>(), nullptr);
    EXPECT_EQ(shadow.objects.front()->GetComponent<RigidBody>(), nullptr);

    // A ball keeps the speed it is given, so it lands; it stuns and it goes.
    const Loaded ball = Load("cannonball");
    ASSERT_EQ(ball.objects.size(), 1u);
    GameObject* cannonball = ball.objects.front();
    const auto* body = cannonball->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->damping, 1.0f);
    const auto* sphere = cannonball->GetComponent<VornPhysics::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->ghost);
    EXPECT_NE(cannonball->GetScript("stunsonhit"), nullptr);
    const auto* timer = cannonball->GetScript<DeathTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_GT(timer->endTime, 3.0f) << "a falling ball lands within 3 game seconds";
}

}  // namespace
