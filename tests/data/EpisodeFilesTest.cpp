// The shipped episode: "level1" brings one "segmentmanager" whose segments
// all open and differ, whose pieces stay inside the stage and end with their
// segment, and whose sections use objectives that exist. The files are what
// tools/levelgen writes from its layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/Serializer.h"
#include "game/Registration.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/match/SegmentManager.h"
#include "gameplay/scoring/DeathTimer.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"

namespace fs = std::filesystem;

namespace {

// The stage's inner faces.
constexpr float StageHalfWidth = 15.0f;
constexpr float StageHalfHeight = 10.0f;

// Each test here works on process-wide state: the one object manager, the text file cache and the
// current directory. SetUp and TearDown both clear the first two, so objects or cached text from
// one test cannot reach the next.
class ShippedEpisode : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitObjectSystem();
        KillAll();
        TextFileCache::Clear();
        // Must be read before the directory changes, since TearDown returns to it. Level files are
        // opened by bare names such as "level1", which resolve against the data folder once it is
        // current.
        original = fs::current_path();
        fs::current_path(BRINEWHIRL_DATA_DIR);
    }
    void TearDown() override
    {
        KillAll();
        TextFileCache::Clear();
        fs::current_path(original);
    }
    // Also called within the tests, where the loops over GetObjects() rely on it: any object left
    // over would be checked as a piece of the next segment.
    static void KillAll()
    {
        ObjectManager& manager = GetObjectManager();
        manager.KillEveryObject();
        manager.DestroyDeadObjects();
    }

    fs::path original;
};

// Nothing missing: no unknown script or objective, no missing level. (Without
// a GL context the pictures themselves cannot load here.)
bool Clean(const std::string& printed)
{
    // Judges a load by its console output alone, so callers must capture stdout around the load.
    // Empty output passes.
    return printed.find("could not be found.") == std::string::npos &&
           printed.find("CAN'T FIND YO LEVEL") == std::string::npos;
}

// How far a piece reaches from its centre.
float Reach(const GameObject& object)
{
    if (const auto* sphere = object.GetComponent<VornPhysics::SphereCollider>())
        return sphere->radius;
    // The half-diagonal bounds the box at any rotation: half extents 3 and 4 with no depth reach
    // 5, though an unrotated box extends only 3 and 4 along the axes.
    if (const auto* box = object.GetComponent<VornPhysics::BoxCollider>())
        return box->halfExtents.Length();
    // Zero stands for "no collider"; the segment test rejects it for any piece that has a body.
    return 0.0f;
}

}  // namespace

TEST_F(ShippedEpisode, LevelOneBringsTheEpisodeAndItsSections)
{
    testing::internal::CaptureStdout();
    const std::vector<GameObject*> loaded = LoadLevel("level1");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Clean(printed)) << printed;
    ASSERT_EQ(loaded.size(), 1u);
    GameObject* episode = loaded.front();
    EXPECT_EQ(episode->name, "segmentmanager");
    EXPECT_TRUE(episode->Core);
    const auto* box = episode->GetComponent<ScriptBox>();
    ASSERT_NE(box, nullptr);
    // Fatal because both indices are read below, and the order matters too: script 0 is cast to
    // SegmentManager and script 1 to ObjectiveManager.
    ASSERT_EQ(box->ScriptCount(), 2u);
    EXPECT_STREQ(box->ScriptAt(0)->GetName(), SegmentManager::Key);
    EXPECT_STREQ(box->ScriptAt(1)->GetName(), ObjectiveManager::Key);

    const auto* segments = static_cast<const SegmentManager*>(box->ScriptAt(0));
    const auto* sections = static_cast<const ObjectiveManager*>(box->ScriptAt(1));
    // A match of a few minutes: at 0.0085 game s per frame and 60 frames a
    // second, 120 game seconds are about four minutes of play.
    EXPECT_EQ(segments->episodeLength, segments->EpisodeLength());
    // By the same rates the bounds allow roughly three to six minutes: 90 / 0.0085 is about 10,600
    // frames or 176 s, and 180 gives about 353 s.
    EXPECT_GE(segments->episodeLength, 90.0f);
    EXPECT_LE(segments->episodeLength, 180.0f);
    EXPECT_GE(segments->segments.size(), 4u);
    for (const Segment& segment : segments->segments) {
        EXPECT_EQ(segment.distance_, 0.0f) << segment.levelName_;
        EXPECT_GT(segment.duration_, 0.0f) << segment.levelName_;
    }

    // Sections fill the episode (the first runs 10 s whatever its runtime)
    // and name only objectives the game has.
    ASSERT_FALSE(sections->sections.empty());
    // The first section counts as 10 whatever its Runtime says, so the loop starts at 1. Runtimes
    // of 25, 20 and 30 add up to 60, not 75.
    float sectionTime = 10.0f;
    for (size_t i = 1; i < sections->sections.size(); ++i)
        sectionTime += static_cast<float>(sections->sections[i]->Runtime);
    EXPECT_EQ(sectionTime, segments->episodeLength);
    EXPECT_FALSE(sections->sections.front()->bannerText.empty()) << "the match opens with a banner";
}

TEST_F(ShippedEpisode, EverySegmentIsItsOwnStageInsideTheWalls)
{
    testing::internal::CaptureStdout();
    LoadLevel("level1");
    testing::internal::GetCapturedStdout();
    GameObject* episode = GetObjectManager().FindObjectByName("segmentmanager");
    ASSERT_NE(episode, nullptr);
    // Copied by value because KillAll destroys the episode object whose script holds the list.
    const std::vector<Segment> segments = episode->GetScript<SegmentManager>()->segments;
    KillAll();

    // Sets inside a set make the comparison independent of load order: two segments with the same
    // pictures at the same positions collapse into one entry.
    std::set<std::set<std::tuple<std::string, float, float>>> layouts;
    std::set<std::string> files;
    for (const Segment& segment : segments) {
        SCOPED_TRACE(segment.levelName_);
        files.insert(segment.levelName_);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(segment.Load());
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(Clean(printed)) << printed;

        std::set<std::tuple<std::string, float, float>> layout;
        for (GameObject* object : GetObjectManager().GetObjects()) {
            SCOPED_TRACE(object->name);
            const auto* timer = object->GetScript<DeathTimer>();
            ASSERT_NE(timer, nullptr) << "a piece that would stay for the rest of the match";
            // Compared exactly: a longer timer would carry the piece into the next segment, a
            // shorter one would remove it early.
            EXPECT_EQ(timer->endTime, segment.duration_);
            // Spawners are invisible and touch nothing: only the timer matters.
            if (object->GetComponent<VornPhysics::RigidBody>() == nullptr) {
                EXPECT_EQ(object->GetComponent<Sprite>(), nullptr);
                // Skipping here keeps spawners out of the layout, so segments that differ only in
                // their spawners count as the same.
                continue;
            }
            const auto* sprite = object->GetComponent<Sprite>();
            ASSERT_NE(sprite, nullptr);
            EXPECT_GT(Reach(*object), 0.0f) << "a piece without a collider";
            const Vec3 p = object->GetComponent<Transform>()->position;
            // Strict, so touching a wall fails: radius 2 at x = -12.5 gives 14.5 and passes, while
            // x = 13 gives 15 and does not.
            EXPECT_LT(std::abs(p.x) + Reach(*object), StageHalfWidth);
            EXPECT_LT(std::abs(p.y) + Reach(*object), StageHalfHeight);
            layout.emplace(sprite->texturePath, p.x, p.y);
        }
        // Pieces with equal picture and position merge in the set, so this asks for four distinct
        // ones.
        EXPECT_GE(layout.size(), 4u);
        layouts.insert(layout);
        KillAll();
    }
    EXPECT_EQ(layouts.size(), segments.size()) << "two segments look the same";
    EXPECT_EQ(files.size(), segments.size());
    // "level1" holds the segment manager itself, so a segment naming it would load another episode
    // instead of a stage.
    EXPECT_EQ(files.count("level1"), 0u);
}

TEST_F(ShippedEpisode, AShipFiresBroadsidesInOneSegment)
{
    testing::internal::CaptureStdout();
    LoadLevel("level1");
    testing::internal::GetCapturedStdout();
    GameObject* episode = GetObjectManager().FindObjectByName("segmentmanager");
    ASSERT_NE(episode, nullptr);
    const std::vector<Segment> segments = episode->GetScript<SegmentManager>()->segments;
    KillAll();

    int ships = 0;
    for (const Segment& segment : segments) {
        testing::internal::CaptureStdout();
        ASSERT_TRUE(segment.Load());
        testing::internal::GetCapturedStdout();
        for (GameObject* object : GetObjectManager().GetObjects()) {
            if (object->GetScript("broadside") == nullptr)
                continue;
            SCOPED_TRACE(segment.levelName_);
            ++ships;
            EXPECT_EQ(object->GetComponent<Sprite>()->texturePath, "ship.png");
            // Drawn 3:8, as the picture is.
            const Vec3 scale = object->GetComponent<Transform>()->graphicsScale;
            // Height over width: a scale of 1.5 by 4 gives 2.667. The division rounds, hence the
            // tolerant comparison.
            EXPECT_FLOAT_EQ(scale.y / scale.x, 8.0f / 3.0f);
            // The balls it fires from its sides are not tested against its hull.
            const auto* box = object->GetComponent<VornPhysics::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->collisionGroup, 0);
            EXPECT_EQ(object->GetComponent<VornPhysics::RigidBody>()->inverseMass, 0.0f);
        }
        KillAll();
    }
    // Counts ships over all segments, so more than one also passes.
    EXPECT_GE(ships, 1);
}

TEST_F(ShippedEpisode, FilesAreWhatTheLevelGeneratorWrites)
{
    const std::string command =
        std::string(BRINEWHIRL_BINARY_DIR) + "/tools/levelgen/levelgen --check " + BRINEWHIRL_DATA_DIR;
    // Zero needs the shell to find the tool and the tool to report success, so levelgen must be
    // built before this test runs.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}
