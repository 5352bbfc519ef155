// The episode of a match as level files: "level1" with its "segmentmanager"
// (the segments, then the sections), one file per segment, each a different
// stage of props, and the archetypes the minigames and stage actors spawn.
// Objects are built with the engine and written with its Writer, so the files
// are in the exact grammar the game reads.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/Serializer.h"
#include "game/Registration.h"
#include "gameplay/actors/BroadSide.h"
#include "gameplay/actors/OneWayIntoStage.h"
#include "gameplay/actors/Spawners.h"
#include "gameplay/actors/SpriteAnimators.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/actors/Vortex.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/match/SegmentManager.h"
#include "gameplay/minigames/whale/WhaleParts.h"
#include "gameplay/scoring/DeathTimer.h"
#include "gameplay/scoring/GivePoints.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"

namespace fs = std::filesystem;

namespace {

// Every segment stays this long; six of them make a two-minute episode.
constexpr float SegmentSeconds = 20.0f;

enum class Motion { Fixed, Pushable, Drifting };

// One stage piece. Boxes take the picture's size; spheres a radius of half its width.
struct Prop {
    const char* name;
    const char* picture;
    AttachShape shape;
    Vec3 size;
    Vec3 position;
    Motion motion = Motion::Fixed;
    Vec3 velocity{};
    float mass = 1.0f;
    float restitution = 1.0f;
    // Width of one frame in the picture: the fish pictures are strips of four.
    float frameWidth = 1.0f;
    Vec3 tint{1.0f, 1.0f, 1.0f};
    // A stage-actor script added before the lifetime, or null.
    Script* (*script)() = nullptr;
    int32_t group = 1;
};

struct SegmentLayout {
    const char* file;
    std::vector<Prop> props;
};

GameObject* NewObject(const std::string& name)
{
    ObjectManager& manager = GetObjectManager();
    GameObject* object = manager.GetObject(manager.CreateObject());
    object->name = name;
    return object;
}

// How a kind of piece (by name) pays and reacts when a player hits it.
struct Reaction {
    const char* name;
    int32_t points;
    bool chest;
    int32_t hitsToBreak;  // 0: never breaks from hits
    std::vector<const char*> scripts;
};

const Reaction Reactions[] = {
    {"crate", 1, false, 0, {ColorChanger::Key}},
    {"bigcrate", 2, false, 4, {ColorChanger::Key}},
    {"anchor", 1, false, 0, {ColorChanger::Key}},
    {"fish1", 2, false, 0, {FishAnimator::Key}},
    {"fish2", 1, false, 0, {FishAnimator::Key, RainbowFish::Key}},
    {"barnacle", 1, false, 0, {Squishy::Key}},
    // A pufferfish full of treasure: it puffs up hit by hit and bursts.
    {"chest", 5, true, 3, {FishAnimator::Key, Squishy::Key}},
    {"squid", 1, false, 0, {SquidAnimator::Key, Squishy::Key}},
};

const Reaction* ReactionOf(const char* name)
{
    for (const Reaction& reaction : Reactions) {
        if (std::string(reaction.name) == name)
            return &reaction;
    }
    return nullptr;
}

// Puts the piece's reaction scripts into its box; the rainbow fish take turns
// at their starting frames.
void AddReactions(GameObject* object, ScriptBox* box, const Reaction& reaction)
{
    static int32_t rainbowFrame = 0;
    object->AddComponent(new GivePoints(reaction.points, reaction.chest, reaction.hitsToBreak));
    for (const char* key : reaction.scripts) {
        Script* script = box->AddScriptByName(key);
        if (script != nullptr && std::string(key) == RainbowFish::Key) {
            rainbowFrame = (rainbowFrame + 1) % 4;
            static_cast<RainbowFish*>(script)->startingframe = rainbowFrame;
        }
    }
}

GameObject* BuildProp(const Prop& prop)
{
    GameObject* object = NewObject(prop.name);
    PhysicsDef def;
    def.shape = prop.shape;
    def.restitution = prop.restitution;
    def.scale = prop.size;
    def.position = prop.position;
    def.velocity = prop.velocity;
    def.mass = prop.mass;
    // Fixed pieces never turn; drifting fish stay upright.
    def.rotationLocked = prop.motion != Motion::Pushable;
    AttachPhysics(object, def);

    auto* body = object->GetComponent<VornPhysics::RigidBody>();
    if (prop.motion == Motion::Fixed) {
        body->inverseMass = 0.0f;
    }
    // Drifting pieces keep their speed; pushed ones slow down again.
    body->damping = prop.motion == Motion::Pushable ? VornPhysics::DefaultDamping() : 1.0f;
    if (auto* sphere = object->GetComponent<VornPhysics::SphereCollider>()) {
        sphere->radius = prop.size.x * 0.5f;
        sphere->broadPhaseSize = sphere->radius;
    }

    if (auto* box = object->GetComponent<VornPhysics::BoxCollider>())
        box->SetCollisionGroup(prop.group);
    if (auto* sphere = object->GetComponent<VornPhysics::SphereCollider>())
        sphere->SetCollisionGroup(prop.group);

    auto* sprite = object->AddComponent(new Sprite());
    sprite->SetTexture(prop.picture);
    sprite->row = prop.frameWidth;
    sprite->r = prop.tint.x;
    sprite->g = prop.tint.y;
    sprite->b = prop.tint.z;
    auto* box = object->AddComponent(new ScriptBox());
    if (prop.script != nullptr)
        box->AddScript(prop.script());
    if (const Reaction* reaction = ReactionOf(prop.name))
        AddReactions(object, box, *reaction);
    box->AddScript(new DeathTimer(SegmentSeconds));
    object->GetComponent<Transform>()->Update(0.0f);
    return object;
}

// The six stages, in the order they come. The middle of the stage, where the
// players start, is left clear in the first one.
std::vector<SegmentLayout> Layouts()
{
    const Vec3 crate{2.0f, 2.0f, 0.0f};
    const Vec3 bigCrate{2.6f, 2.6f, 0.0f};
    const Vec3 anchor{2.2f, 2.9f, 0.0f};
    const Vec3 bigFish{2.4f, 2.4f, 0.0f};
    const Vec3 puffer{1.4f, 1.4f, 0.0f};
    const Vec3 barnacle{1.6f, 1.6f, 0.0f};
    const Vec3 chest{1.8f, 1.8f, 0.0f};
    const Vec3 squid{2.0f, 2.0f, 0.0f};
    const float strip = 0.25f;
    const Motion fixed = Motion::Fixed;
    const Motion push = Motion::Pushable;
    const Motion drift = Motion::Drifting;

    std::vector<SegmentLayout> layouts;
    // Loose crates to shove around the four corners.
    layouts.push_back(
        {"segment_crateyard",
         {
             {"crate", "crate1.png", AttachBox, crate, {-10.0f, 6.0f, 0.0f}, push, {}, 2.0f, 0.5f},
             {"crate", "crate2.png", AttachBox, crate, {10.0f, 6.0f, 0.0f}, push, {}, 2.0f, 0.5f},
             {"crate", "crate3.png", AttachBox, crate, {-10.0f, -6.0f, 0.0f}, push, {}, 2.0f, 0.5f},
             {"crate", "crate1.png", AttachBox, crate, {10.0f, -6.0f, 0.0f}, push, {}, 2.0f, 0.5f},
             {"bigcrate", "ShittyCrate.png", AttachBox, bigCrate, {-7.0f, 0.0f, 0.0f}, push, {}, 3.0f, 0.5f},
             {"bigcrate", "ShittyCrate.png", AttachBox, bigCrate, {7.0f, 0.0f, 0.0f}, push, {}, 3.0f, 0.5f},
             {"chest", "pufferfish.png", AttachSphere, chest, {0.0f, 7.0f, 0.0f}, fixed, {}, 1.0f, 1.0f, strip},
         }});
    // Anchors dropped into the sea floor: fixed posts to bounce off.
    layouts.push_back({"segment_anchorposts",
                       {
                           {"anchor", "anchor.png", AttachBox, anchor, {-9.0f, 5.0f, 0.0f}},
                           {"anchor", "anchor.png", AttachBox, anchor, {9.0f, 5.0f, 0.0f}},
                           {"anchor", "anchor.png", AttachBox, anchor, {-9.0f, -5.0f, 0.0f}},
                           {"anchor", "anchor.png", AttachBox, anchor, {9.0f, -5.0f, 0.0f}},
                           {"anchor", "anchor.png", AttachBox, anchor, {0.0f, 6.5f, 0.0f}},
                           {"anchor", "anchor.png", AttachBox, anchor, {0.0f, -4.5f, 0.0f}},
                           {"squid",
                            "BLUE_OCTOPUS_ANIMATION.png",
                            AttachSphere,
                            squid,
                            {0.0f, 1.5f, 0.0f},
                            fixed,
                            {},
                            1.0f,
                            1.0f,
                            strip,
                            {0.8f, 0.55f, 1.0f}},
                       }});
    // A school of fish that crosses the stage and bounces off the chains.
    layouts.push_back({"segment_fishschool",
                       {
                           {"fish1",
                            "fish1.png",
                            AttachSphere,
                            bigFish,
                            {-11.0f, 6.0f, 0.0f},
                            drift,
                            {2.5f, -0.5f, 0.0f},
                            1.0f,
                            1.0f,
                            strip},
                           {"fish1",
                            "fish1.png",
                            AttachSphere,
                            bigFish,
                            {11.0f, 0.0f, 0.0f},
                            drift,
                            {-2.0f, 1.0f, 0.0f},
                            1.0f,
                            1.0f,
                            strip},
                           {"fish1",
                            "fish1.png",
                            AttachSphere,
                            bigFish,
                            {-11.0f, -6.0f, 0.0f},
                            drift,
                            {2.0f, 1.5f, 0.0f},
                            1.0f,
                            1.0f,
                            strip},
                           {"fish2",
                            "fish2.png",
                            AttachSphere,
                            puffer,
                            {6.0f, 7.5f, 0.0f},
                            drift,
                            {-1.5f, -2.0f, 0.0f},
                            1.0f,
                            1.0f,
                            strip},
                           {"fish2",
                            "fish2.png",
                            AttachSphere,
                            puffer,
                            {-6.0f, -7.5f, 0.0f},
                            drift,
                            {1.5f, 2.0f, 0.0f},
                            1.0f,
                            1.0f,
                            strip},
                       }});
    // A ring of barnacles around the middle.
    std::vector<Prop> reef;
    const Vec3 ring[] = {{-9.0f, 0.0f, 0.0f}, {-6.4f, 4.5f, 0.0f}, {0.0f, 6.5f, 0.0f},  {6.4f, 4.5f, 0.0f},
                         {9.0f, 0.0f, 0.0f},  {6.4f, -4.5f, 0.0f}, {0.0f, -6.5f, 0.0f}, {-6.4f, -4.5f, 0.0f}};
    for (const Vec3& at : ring) {
        reef.push_back({"barnacle", "barnacle.png", AttachSphere, barnacle, at});
    }
    reef.push_back({"chest", "pufferfish.png", AttachSphere, chest, {0.0f, 0.0f, 0.0f}, fixed, {}, 1.0f, 1.0f, strip});
    layouts.push_back({"segment_barnaclereef", reef});
    // A ship at anchor on the left fires broadsides, one side and then the
    // other, the starboard ones across the stage; heavy crates in the corners
    // and a fixed anchor on the right. Its hull shares the balls' group, so
    // the balls leave it freely.
    std::vector<Prop> wreck;
    wreck.push_back({"ship",
                     "ship.png",
                     AttachBox,
                     {3.0f, 8.0f, 0.0f},
                     {-9.5f, 0.0f, 0.0f},
                     Motion::Fixed,
                     {},
                     1.0f,
                     0.5f,
                     1.0f,
                     {1.0f, 1.0f, 1.0f},
                     CreateBroadSide,
                     0});
    for (float y : {6.5f, -6.5f}) {
        for (float x : {-8.0f, 8.0f}) {
            wreck.push_back({"crate", "crate2.png", AttachBox, crate, {x, y, 0.0f}, push, {}, 4.0f, 0.3f});
        }
    }
    wreck.push_back({"anchor", "anchor.png", AttachBox, anchor, {12.5f, 0.0f, 0.0f}});
    wreck.push_back({"chest", "pufferfish.png", AttachSphere, chest, {0.0f, 0.0f, 0.0f}, fixed, {}, 1.0f, 1.0f, strip});
    layouts.push_back({"segment_shipwreck", wreck});
    // The last stretch: fast pufferfish between crates in the corners.
    layouts.push_back({"segment_stormyseas",
                       {
                           {"fish2",
                            "pufferfish.png",
                            AttachSphere,
                            puffer,
                            {-5.0f, 6.0f, 0.0f},
                            drift,
                            {4.0f, -3.0f, 0.0f},
                            1.0f,
                            1.0f,
                            strip},
                           {"fish2",
                            "pufferfish.png",
                            AttachSphere,
                            puffer,
                            {5.0f, 6.0f, 0.0f},
                            drift,
                            {-3.0f, -4.0f, 0.0f},
                            1.0f,
                            1.0f,
                            strip},
                           {"fish2",
                            "pufferfish.png",
                            AttachSphere,
                            puffer,
                            {-5.0f, -6.0f, 0.0f},
                            drift,
                            {3.0f, 4.0f, 0.0f},
                            1.0f,
                            1.0f,
                            strip},
                           {"fish2",
                            "pufferfish.png",
                            AttachSphere,
                            puffer,
                            {5.0f, -6.0f, 0.0f},
                            drift,
                            {-4.0f, 3.0f, 0.0f},
                            1.0f,
                            1.0f,
                            strip},
                           {"crate", "crate3.png", AttachBox, crate, {-12.0f, 7.0f, 0.0f}, push, {}, 2.0f, 0.5f},
                           {"crate", "crate3.png", AttachBox, crate, {12.0f, 7.0f, 0.0f}, push, {}, 2.0f, 0.5f},
                           {"crate", "crate3.png", AttachBox, crate, {-12.0f, -7.0f, 0.0f}, push, {}, 2.0f, 0.5f},
                           {"crate", "crate3.png", AttachBox, crate, {12.0f, -7.0f, 0.0f}, push, {}, 2.0f, 0.5f},
                       }});
    return layouts;
}

// The sections in match order, by objective key; a runtime above 0 replaces
// the objective's own (only the pauses use it). The first section lasts 10 s
// whatever its runtime; the match clock ends the episode after 120 s.
struct SectionRow {
    const char* key;
    int32_t runtime;
};
const SectionRow Sections[] = {
    {"HitObjects", 0}, {"KingOfTheHill", 0}, {"WhaleBoss", 0},       {"Crown", 0},
    {"CannonFall", 0}, {"lotbb", 0},         {"CollectTheRings", 0}, {"OctoMiners", 0},
};

void AddSections(ObjectiveManager& manager)
{
    for (const SectionRow& row : Sections) {
        Objective* section = CreateObjective(row.key);
        if (section == nullptr) {
            std::printf("levelgen: no objective %s\n", row.key);
            continue;
        }
        if (row.runtime > 0)
            section->Runtime = row.runtime;
        manager.AddSection(section);
    }
}

GameObject* BuildSegmentManager(const std::vector<SegmentLayout>& layouts)
{
    GameObject* object = NewObject("segmentmanager");
    object->Core = true;
    object->GetComponent<Transform>()->Update(0.0f);
    auto* box = object->AddComponent(new ScriptBox());
    auto* segments = new SegmentManager();
    for (const SegmentLayout& layout : layouts) {
        segments->segments.push_back(Segment{layout.file, SegmentSeconds, 0.0f, 0.0f});
    }
    box->AddScript(segments);
    auto* sections = new ObjectiveManager();
    AddSections(*sections);
    box->AddScript(sections);
    return object;
}

// A piece the game spawns by file name: named, with a picture.
GameObject* NewSprite(const char* name, const char* picture, float r, float g, float b)
{
    GameObject* object = NewObject(name);
    auto* sprite = object->AddComponent(new Sprite());
    sprite->SetTexture(picture);
    sprite->r = r;
    sprite->g = g;
    sprite->b = b;
    return object;
}

// A body that stays as it is moved: no damping, immovable unless massive.
void AttachSphereBody(GameObject* object, float size, float restitution, bool ghost, int32_t group)
{
    PhysicsDef def;
    def.shape = AttachSphere;
    def.restitution = restitution;
    def.scale = Vec3(size, size, 0.0f);
    def.rotationLocked = true;
    AttachPhysics(object, def);
    auto* sphere = object->GetComponent<VornPhysics::SphereCollider>();
    sphere->radius = size * 0.5f;
    sphere->broadPhaseSize = sphere->radius;
    sphere->ghost = ghost;
    sphere->SetCollisionGroup(group);
}

struct Archetype {
    const char* file;
    GameObject* (*build)();
};

// A free ring: a white buoy the players swim through (a ghost), tinted when
// it joins a chain; its own damping calms the spring that pulls it.
GameObject* BuildRing()
{
    GameObject* ring = NewObject("ringstatic");
    AttachSphereBody(ring, 0.8f, 1.0f, true, 0);
    ring->GetComponent<VornPhysics::RigidBody>()->damping = VornPhysics::DefaultDamping();
    ring->GetComponent<VornPhysics::RigidBody>()->rotationLocked_ = false;
    auto* sprite = ring->AddComponent(new Sprite());
    sprite->SetTexture("whitebuoy.png");
    ring->GetComponent<Transform>()->Update(0.0f);
    return ring;
}

// The dark patch under a falling ball; the minigame adds its growth.
GameObject* BuildShadow()
{
    GameObject* shadow = NewSprite("shadow", "shadow.png", 0.05f, 0.08f, 0.2f);
    shadow->AddComponent(new ScriptBox());
    shadow->GetComponent<Transform>()->Update(0.0f);
    return shadow;
}

// A cannonball: immovable and undamped, so it keeps the speed it is given
// (and lands); it stuns the players it hits and goes after a while.
GameObject* BuildCannonball()
{
    GameObject* ball = NewObject("cannonball");
    AttachSphereBody(ball, 0.6f, 1.0f, false, 0);
    auto* body = ball->GetComponent<VornPhysics::RigidBody>();
    body->inverseMass = 0.0f;
    body->damping = 1.0f;
    auto* sprite = ball->AddComponent(new Sprite());
    sprite->SetTexture("blackball.png");
    auto* box = ball->AddComponent(new ScriptBox());
    box->AddScript(new StunsOnHit());
    box->AddScript(new DeathTimer(8.0f));
    ball->GetComponent<Transform>()->Update(0.0f);
    return ball;
}

const Archetype Archetypes[] = {
    {"ringstatic", BuildRing},
    {"shadow", BuildShadow},
    {"cannonball", BuildCannonball},
};

// A rider on the whale: held on its seat (immovable, undamped) until it is
// knocked off; its reach pokes out past the whale's hull so a player
// swimming at the seat hits the barnacle first.
GameObject* BuildBarnacle()
{
    GameObject* barnacle = NewObject("barnacle");
    PhysicsDef def;
    def.shape = AttachSphere;
    def.restitution = 1.0f;
    def.scale = Vec3(1.2f, 1.2f, 0.0f);
    def.rotationLocked = true;
    AttachPhysics(barnacle, def);
    auto* body = barnacle->GetComponent<VornPhysics::RigidBody>();
    body->inverseMass = 0.0f;
    body->damping = 1.0f;
    auto* sphere = barnacle->GetComponent<VornPhysics::SphereCollider>();
    sphere->radius = 1.0f;
    sphere->broadPhaseSize = sphere->radius;
    sphere->SetCollisionGroup(0);
    barnacle->AddComponent(new Sprite())->SetTexture("barnacle.png");
    barnacle->AddComponent(new ScriptBox())->AddScript(new BarnacleLogic());
    barnacle->GetComponent<Transform>()->Update(0.0f);
    return barnacle;
}

bool WriteObjects(const fs::path& file, const std::vector<GameObject*>& objects)
{
    Writer writer;
    if (!writer.Open(file.string())) {
        std::printf("levelgen: cannot write %s\n", file.string().c_str());
        return false;
    }
    unsigned id = 1;
    for (GameObject* object : objects) {
        WriteObjectBlock(writer, *object, id++);
    }
    writer.Close();
    return true;
}

std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- Stage actors: spawners, sand patches and the whirlpools -----------------

GameObject* BuildActor(const char* name, const Vec3& position, const Vec3& scale)
{
    GameObject* object = NewObject(name);
    Transform* transform = object->GetComponent<Transform>();
    transform->position = position;
    transform->graphicsScale = scale;
    transform->Update(0.0f);
    return object;
}

// A spawner at the edge of the stage that sends an archetype across it.
GameObject* BuildFishSpawner(const Vec3& position, const Vec3& velocity, float firstSpawn)
{
    GameObject* object = BuildActor("fishspawner", position, Vec3(1.0f, 1.0f, 0.0f));
    auto* box = object->AddComponent(new ScriptBox());
    auto* spawner = new SpawnsObjects();
    spawner->archetypeName = "swimfish";
    spawner->spawnVelocity = velocity;
    spawner->timeBeforeFirstSpawn = firstSpawn;
    spawner->spawnRate = 6.0f;  // half seconds: one fish every three game seconds
    spawner->yRange = 3.0f;
    box->AddScript(spawner);
    box->AddScript(new DeathTimer(SegmentSeconds));
    return object;
}

// A mound of sand on the floor that puffs when a player hits it fast.
GameObject* BuildSandPatch(const Vec3& position)
{
    GameObject* object = NewObject("sandpatch");
    PhysicsDef def;
    def.shape = AttachSphere;
    def.restitution = 1.0f;
    def.scale = Vec3(1.2f, 1.2f, 0.0f);
    def.position = position;
    def.rotationLocked = true;
    AttachPhysics(object, def);
    object->GetComponent<VornPhysics::RigidBody>()->inverseMass = 0.0f;
    auto* sprite = object->AddComponent(new Sprite());
    sprite->SetTexture("graybubble.png");
    sprite->r = 0.86f;
    sprite->g = 0.74f;
    sprite->b = 0.5f;
    sprite->a = 0.9f;
    object->GetComponent<Transform>()->graphicsScale = Vec3(2.6f, 2.6f, 0.0f);
    object->GetComponent<Transform>()->Update(0.0f);
    auto* box = object->AddComponent(new ScriptBox());
    box->AddScript(new SandLogic());
    box->AddScript(new DeathTimer(SegmentSeconds));
    return object;
}

// The two whirlpools, both at the centre. The exit one starts small with the
// usual pull: a player that drifts or swims into its middle shrinks out of the
// stage. The return one opens the next segment wide enough to reach every
// place the exit one leaves a player (its middle, and the points the arena
// bounds send a player back to). Entry mode turns the pull around, so its
// constant is negative: it draws the players it brings back toward its middle
// while they grow, where a push would carry them out of it before they are
// whole. It ends itself once all four are back.
struct Whirlpool {
    const char* name;
    bool exits;
    float radius;
    float pull;
};
constexpr Whirlpool ExitPool{"whirlpool", true, 0.5f, 0.001f};
constexpr Whirlpool ReturnPool{"returnpool", false, 5.0f, -0.004f};

GameObject* BuildWhirlpool(const Whirlpool& pool)
{
    GameObject* object = NewObject(pool.name);
    PhysicsDef def;
    def.shape = AttachSphere;
    def.scale = Vec3(pool.radius, pool.radius, 0.0f);
    def.position = Vec3(0.0f, 0.0f, -0.05f);
    def.rotationLocked = true;
    AttachPhysics(object, def);
    object->GetComponent<VornPhysics::RigidBody>()->inverseMass = 0.0f;
    auto* sphere = object->GetComponent<VornPhysics::SphereCollider>();
    sphere->ghost = true;
    sphere->radius = pool.radius;
    sphere->broadPhaseSize = pool.radius;
    object->GetComponent<Transform>()->graphicsScale = Vec3(2.0f * pool.radius, 2.0f * pool.radius, 0.0f);
    object->GetComponent<Transform>()->Update(0.0f);
    object->AddComponent(new Sprite())->SetTexture("vortex.png");
    auto* box = object->AddComponent(new ScriptBox());
    auto* vortex = new Vortex();
    vortex->exitsStage = pool.exits;
    vortex->pullingConstant = pool.pull;
    box->AddScript(vortex);
    box->AddScript(new DeathTimer(SegmentSeconds));
    return object;
}

// Which segments carry which actors, by file name.
void AddStageActors(const std::string& file, std::vector<GameObject*>& objects)
{
    if (file == "segment_fishschool") {
        objects.push_back(BuildFishSpawner(Vec3(-13.5f, 4.0f, 0.0f), Vec3(5.0f, 0.0f, 0.0f), 2.0f));
        objects.push_back(BuildFishSpawner(Vec3(13.5f, -4.0f, 0.0f), Vec3(-5.0f, 0.0f, 0.0f), 5.0f));
    } else if (file == "segment_barnaclereef") {
        objects.push_back(BuildSandPatch(Vec3(-5.0f, 0.0f, -0.05f)));
        objects.push_back(BuildSandPatch(Vec3(5.0f, 0.0f, -0.05f)));
    } else if (file == "segment_shipwreck") {
        objects.push_back(BuildWhirlpool(ExitPool));
    } else if (file == "segment_stormyseas") {
        objects.push_back(BuildWhirlpool(ReturnPool));
    } else if (file == "segment_anchorposts") {
        GameObject* storm = BuildActor("cratestorm", Vec3(), Vec3(1.0f, 1.0f, 0.0f));
        auto* box = storm->AddComponent(new ScriptBox());
        box->AddScript(new Spawner());
        box->AddScript(new DeathTimer(SegmentSeconds));
        objects.push_back(storm);
    }
}

// The archetypes the actors spawn.
bool WriteActorArchetypes(const fs::path& dir)
{
    GameObject* puff = BuildActor("sandpoof", Vec3(), Vec3(0.9f, 0.9f, 0.0f));
    auto* sprite = puff->AddComponent(new Sprite());
    sprite->SetTexture("sandparticle.png");
    sprite->a = 0.85f;
    puff->AddComponent(new ScriptBox());
    bool written = WriteObjects(dir / "sandpoof", {puff});

    GameObject* fish = NewObject("swimfish");
    PhysicsDef def;
    def.shape = AttachSphere;
    def.restitution = 1.0f;
    def.scale = Vec3(0.7f, 0.7f, 0.0f);
    def.rotationLocked = true;
    AttachPhysics(fish, def);
    fish->GetComponent<VornPhysics::RigidBody>()->damping = 1.0f;
    fish->GetComponent<Transform>()->graphicsScale = Vec3(1.4f, 1.4f, 0.0f);
    fish->GetComponent<Transform>()->Update(0.0f);
    fish->AddComponent(new Sprite())->SetTexture("pufferfish.png");
    fish->AddComponent("GivePoints");
    fish->AddComponent(new ScriptBox())->AddScript(new DeathTimer(7.0f));
    written = WriteObjects(dir / "swimfish", {fish}) && written;
    return written;
}

// "miner": the golden fish of the golden fish minigame. They start outside
// the walls and swim in through them; each fast hit pays 3. The minigame
// sets their lifetime when it loads them: then they break and swim off.
std::vector<GameObject*> BuildMiners()
{
    struct Entry {
        Vec3 position;
        Vec3 velocity;
    };
    const Entry entries[] = {
        {{-19.0f, 5.0f, 0.0f}, {2.0f, -0.6f, 0.0f}},
        {{19.0f, -5.0f, 0.0f}, {-2.0f, 0.6f, 0.0f}},
        {{-4.0f, 13.0f, 0.0f}, {0.6f, -2.0f, 0.0f}},
        {{4.0f, -13.0f, 0.0f}, {-0.6f, 2.0f, 0.0f}},
    };
    const float size = 1.6f;
    std::vector<GameObject*> miners;
    for (const Entry& entry : entries) {
        GameObject* fish = NewObject("goldfish");
        PhysicsDef def;
        def.shape = AttachSphere;
        def.scale = Vec3(size, size, 0.0f);
        def.position = entry.position;
        def.velocity = entry.velocity;
        def.rotationLocked = true;
        AttachPhysics(fish, def);
        fish->GetComponent<VornPhysics::RigidBody>()->damping = 1.0f;
        auto* sphere = fish->GetComponent<VornPhysics::SphereCollider>();
        sphere->radius = size * 0.4f;
        sphere->broadPhaseSize = sphere->radius;
        // Fish that swim to the left face left.
        if (entry.velocity.x < 0.0f)
            fish->GetComponent<Transform>()->graphicsScale.x = -size;
        auto* sprite = fish->AddComponent(new Sprite());
        sprite->SetTexture("fish1.png");
        sprite->row = 0.25f;
        fish->AddComponent(new GivePoints(3, false, 0));
        auto* box = fish->AddComponent(new ScriptBox());
        box->AddScript(new OneWayIntoStage());
        box->AddScript(new FishAnimator());
        box->AddScript(new DeathTimer(8.0f));
        fish->GetComponent<Transform>()->Update(0.0f);
        miners.push_back(fish);
    }
    return miners;
}

bool WriteAll(const fs::path& dir)
{
    const std::vector<SegmentLayout> layouts = Layouts();
    bool written = WriteObjects(dir / "level1", {BuildSegmentManager(layouts)});
    written = WriteObjects(dir / "miner", BuildMiners()) && written;
    written = WriteObjects(dir / "barnacle", {BuildBarnacle()}) && written;
    for (const SegmentLayout& layout : layouts) {
        std::vector<GameObject*> objects;
        for (const Prop& prop : layout.props) {
            objects.push_back(BuildProp(prop));
        }
        AddStageActors(layout.file, objects);
        written = WriteObjects(dir / layout.file, objects) && written;
    }
    for (const Archetype& archetype : Archetypes)
        written = WriteObjects(dir / archetype.file, {archetype.build()}) && written;
    return WriteActorArchetypes(dir) && written;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::printf("usage: levelgen [--check] <data folder>\n");
        return 2;
    }
    const fs::path data = argv[argc - 1];
    InitObjectSystem();
    if (!check) {
        fs::create_directories(data);
        return WriteAll(data) ? 0 : 1;
    }

    const fs::path scratch = fs::temp_directory_path() / ("levelgen-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    bool same = WriteAll(scratch);
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch)) {
        const fs::path shipped = data / entry.path().filename();
        if (ReadWhole(entry.path()) != ReadWhole(shipped)) {
            std::printf("levelgen: %s differs from its layout\n", shipped.string().c_str());
            same = false;
        }
    }
    fs::remove_all(scratch);
    return same ? 0 : 1;
}
