// Cost of one physics frame (15 sub-steps) for scenes of growing size, and the
// same circle scene side by side with Box2D and Chipmunk.
//
//   PhysicsFrame/<scene>/<N>   our world: uniform, clustered, and uniform with
//                              the four force meters parked at (-999, 0, 0)
//   CirclesVsPeers/<N>         N circles in a walled arena with restitution;
//                              counters give each engine's time per frame and
//                              ours divided by theirs
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "core/GameTime.h"
#include "core/Random.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "game/Registration.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"

#ifdef BRINEWHIRL_BENCH_PEERS
#include <box2d/box2d.h>
#include <chipmunk/chipmunk.h>
#endif

namespace {

constexpr float CircleRadius = 0.5f;
constexpr float MaxSpeed = 5.0f;
constexpr int FramesPerScene = 60;  // scenes are rebuilt so clusters stay clustered

enum class Layout { Uniform, Clustered, ParkedMeters };

struct Arena {
    float halfWidth;
    float halfHeight;
};

// Big enough that the circles cover about a quarter of the floor.
Arena ArenaFor(int circles)
{
    const float halfWidth = std::max(16.0f, 1.2f * std::sqrt(static_cast<float>(circles)));
    return Arena{halfWidth, halfWidth * 9.0f / 16.0f};
}

struct Spawn {
    float x;
    float y;
    float vx;
    float vy;
};

// Positions and velocities of the circles, the same for every engine.
std::vector<Spawn> MakeSpawns(int circles, Layout layout, const Arena& arena)
{
    SeedRandom(10);
    std::vector<Spawn> spawns;
    spawns.reserve(static_cast<size_t>(circles));
    const float margin = 1.0f;
    for (int n = 0; n < circles; ++n) {
        Spawn s{};
        if (layout == Layout::Clustered) {
            // Four tight grids, one in each quarter of the arena.
            const int cluster = n % 4;
            const int index = n / 4;
            const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(circles / 4 + 1))));
            const float cx = (cluster % 2 == 0 ? -0.5f : 0.5f) * arena.halfWidth;
            const float cy = (cluster / 2 == 0 ? -0.5f : 0.5f) * arena.halfHeight;
            s.x = cx + 1.05f * static_cast<float>(index % side - side / 2);
            s.y = cy + 1.05f * static_cast<float>(index / side - side / 2);
        } else {
            s.x = RandomRange(-arena.halfWidth + margin, arena.halfWidth - margin);
            s.y = RandomRange(-arena.halfHeight + margin, arena.halfHeight - margin);
        }
        s.vx = RandomRange(-MaxSpeed, MaxSpeed);
        s.vy = RandomRange(-MaxSpeed, MaxSpeed);
        spawns.push_back(s);
    }
    return spawns;
}

// ---- Our world

void ClearWorld()
{
    ObjectManager& manager = GetObjectManager();
    for (GameObject* object : manager.GetObjects()) {
        object->alive = false;
    }
    manager.DestroyDeadObjects();
}

GameObject* NewObject()
{
    ObjectManager& manager = GetObjectManager();
    return manager.GetObject(manager.CreateObject());
}

// Four wall boxes, the circles, and for the arena's layout the four
// force meters: listed objects without colliders far to the left.
void BuildOurScene(int circles, Layout layout)
{
    static bool initialised = false;
    if (!initialised) {
        InitObjectSystem();
        initialised = true;
    }
    ClearWorld();
    const Arena arena = ArenaFor(circles);
    const float w = arena.halfWidth;
    const float h = arena.halfHeight;
    const struct {
        float x, y, sx, sy;
    } walls[] = {{0, h + 0.5f, 2 * w + 2, 1}, {0, -h - 0.5f, 2 * w + 2, 1}, {w + 0.5f, 0, 1, 2 * h + 2},
                 {-w - 0.5f, 0, 1, 2 * h + 2}};
    // Walls are colliders without a body: immovable, and never turned by the
    // angular part of an impulse (a body of mass 0 would be, within a sub-step).
    for (const auto& wall : walls) {
        GameObject* object = NewObject();
        object->GetComponent<Transform>()->position = Vec3{wall.x, wall.y, 0.0f};
        // Group 0, like the game's scenery: walls are never paired with each other.
        object->AddComponent(VornPhysics::MakeBoxCollider(Vec3{wall.sx, wall.sy, 0.0f}, 1.0f))->SetCollisionGroup(0);
    }
    for (const Spawn& s : MakeSpawns(circles, layout, arena)) {
        AttachPhysics(NewObject(), AttachSphere, 1.0f, Vec3{CircleRadius, CircleRadius, 0.0f}, Vec3{s.x, s.y, 0.0f},
                      0.0f, Vec3{s.vx, s.vy, 0.0f}, Vec3{}, 1.0f, true, Vec3{});
    }
    if (layout == Layout::ParkedMeters) {
        for (int n = 0; n < 4; ++n) {
            NewObject()->GetComponent<Transform>()->position = Vec3{-999.0f, 0.0f, 0.0f};
        }
    }
    GetObjectManager().RebuildTransforms();
    TimeStep = NominalTimeStep;
    PhysicsSubStepTime = NominalTimeStep * OneThird;
}

struct FrameCounts {
    double candidatePairs = 0;
    double narrowPhaseTests = 0;
    double contacts = 0;
};

// One unpaused frame's physics: 15 sub-steps.
void RunOurFrame(FrameCounts* counts)
{
    for (int step = 0; step < PhysicsSubStepsPerFrame; ++step) {
        PhysicsStep();
        if (counts != nullptr) {
            counts->candidatePairs += LastBroadPhaseCounts().candidatePairs;
            counts->narrowPhaseTests += LastBroadPhaseCounts().narrowPhaseTests;
            counts->contacts += static_cast<double>(ContactList().size());
        }
    }
}

void ReportCounts(benchmark::State& state, const FrameCounts& counts, double frames)
{
    const double subSteps = frames * PhysicsSubStepsPerFrame;
    state.counters["pairs/substep"] = counts.candidatePairs / subSteps;
    state.counters["narrow/substep"] = counts.narrowPhaseTests / subSteps;
    state.counters["contacts/substep"] = counts.contacts / subSteps;
}

void PhysicsFrame(benchmark::State& state, Layout layout)
{
    // Colliders in the scene: four walls and N - 4 circles.
    const int colliders = static_cast<int>(state.range(0));
    const int circles = colliders - 4;
    BuildOurScene(circles, layout);
    FrameCounts counts;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % FramesPerScene == 0) {
            state.PauseTiming();
            BuildOurScene(circles, layout);
            state.ResumeTiming();
        }
        RunOurFrame(&counts);
    }
    ReportCounts(state, counts, static_cast<double>(state.iterations()));
    ClearWorld();
}

void PhysicsFrameUniform(benchmark::State& state)
{
    PhysicsFrame(state, Layout::Uniform);
}
void PhysicsFrameClustered(benchmark::State& state)
{
    PhysicsFrame(state, Layout::Clustered);
}
void PhysicsFrameParkedMeters(benchmark::State& state)
{
    PhysicsFrame(state, Layout::ParkedMeters);
}

#define SCENE_SIZES Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)
BENCHMARK(PhysicsFrameUniform)->Name("PhysicsFrame/uniform")->SCENE_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsFrameClustered)->Name("PhysicsFrame/clustered")->SCENE_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsFrameParkedMeters)->Name("PhysicsFrame/parked_meters")->SCENE_SIZES->Unit(benchmark::kMicrosecond);

#ifdef BRINEWHIRL_BENCH_PEERS

// ---- Box2D 2.4

struct Box2DScene {
    b2World world{b2Vec2(0.0f, 0.0f)};

    explicit Box2DScene(int circles)
    {
        const Arena arena = ArenaFor(circles);
        b2BodyDef wallDef;
        b2Body* walls = world.CreateBody(&wallDef);
        const float w = arena.halfWidth;
        const float h = arena.halfHeight;
        const struct {
            float x, y, hx, hy;
        } boxes[] = {{0, h + 0.5f, w + 1, 0.5f}, {0, -h - 0.5f, w + 1, 0.5f}, {w + 0.5f, 0, 0.5f, h + 1},
                     {-w - 0.5f, 0, 0.5f, h + 1}};
        for (const auto& box : boxes) {
            b2PolygonShape shape;
            shape.SetAsBox(box.hx, box.hy, b2Vec2(box.x, box.y), 0.0f);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.restitution = 1.0f;
            fixture.friction = 0.0f;
            walls->CreateFixture(&fixture);
        }
        b2CircleShape circle;
        circle.m_radius = CircleRadius;
        for (const Spawn& s : MakeSpawns(circles, Layout::Uniform, arena)) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(s.x, s.y);
            def.linearVelocity.Set(s.vx, s.vy);
            def.fixedRotation = true;
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1.0f;
            fixture.restitution = 1.0f;
            fixture.friction = 0.0f;
            body->CreateFixture(&fixture);
        }
    }

    void Frame()
    {
        for (int step = 0; step < PhysicsSubStepsPerFrame; ++step) {
            world.Step(NominalTimeStep * OneThird, 8, 3);
        }
    }
};

// ---- Chipmunk 7

struct ChipmunkScene {
    cpSpace* space = cpSpaceNew();
    std::vector<cpShape*> shapes;
    std::vector<cpBody*> bodies;

    explicit ChipmunkScene(int circles)
    {
        cpSpaceSetGravity(space, cpvzero);
        const Arena arena = ArenaFor(circles);
        // Segments of radius 0.5 on the walls' centre lines, as thick as the boxes.
        const cpFloat w = arena.halfWidth + 0.5;
        const cpFloat h = arena.halfHeight + 0.5;
        const cpVect corners[] = {cpv(-w, -h), cpv(w, -h), cpv(w, h), cpv(-w, h)};
        for (int n = 0; n < 4; ++n) {
            cpShape* wall = cpSegmentShapeNew(cpSpaceGetStaticBody(space), corners[n], corners[(n + 1) % 4], 0.5);
            cpShapeSetElasticity(wall, 1.0);
            cpShapeSetFriction(wall, 0.0);
            shapes.push_back(cpSpaceAddShape(space, wall));
        }
        for (const Spawn& s : MakeSpawns(circles, Layout::Uniform, arena)) {
            cpBody* body = cpSpaceAddBody(space, cpBodyNew(1.0, INFINITY));
            cpBodySetPosition(body, cpv(s.x, s.y));
            cpBodySetVelocity(body, cpv(s.vx, s.vy));
            bodies.push_back(body);
            cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(body, CircleRadius, cpvzero));
            cpShapeSetElasticity(shape, 1.0);
            cpShapeSetFriction(shape, 0.0);
            shapes.push_back(shape);
        }
    }

    ~ChipmunkScene()
    {
        for (cpShape* shape : shapes) {
            cpSpaceRemoveShape(space, shape);
            cpShapeFree(shape);
        }
        for (cpBody* body : bodies) {
            cpSpaceRemoveBody(space, body);
            cpBodyFree(body);
        }
        cpSpaceFree(space);
    }

    void Frame()
    {
        for (int step = 0; step < PhysicsSubStepsPerFrame; ++step) {
            cpSpaceStep(space, NominalTimeStep * OneThird);
        }
    }
};

double SecondsOf(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One frame of each engine per iteration, on the same circles; the reported
// time is ours, the counters hold all three and the ratios.
void CirclesVsPeers(benchmark::State& state)
{
    const int circles = static_cast<int>(state.range(0));
    BuildOurScene(circles, Layout::Uniform);
    auto box2d = std::make_unique<Box2DScene>(circles);
    auto chipmunk = std::make_unique<ChipmunkScene>(circles);
    double ours = 0.0;
    double theirsBox2D = 0.0;
    double theirsChipmunk = 0.0;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % FramesPerScene == 0) {
            BuildOurScene(circles, Layout::Uniform);
            box2d = std::make_unique<Box2DScene>(circles);
            chipmunk = std::make_unique<ChipmunkScene>(circles);
        }
        auto start = std::chrono::steady_clock::now();
        RunOurFrame(nullptr);
        const double oursFrame = SecondsOf(start);
        start = std::chrono::steady_clock::now();
        box2d->Frame();
        theirsBox2D += SecondsOf(start);
        start = std::chrono::steady_clock::now();
        chipmunk->Frame();
        theirsChipmunk += SecondsOf(start);
        ours += oursFrame;
        state.SetIterationTime(oursFrame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / frames * 1e6;
    state.counters["box2d_us"] = theirsBox2D / frames * 1e6;
    state.counters["chipmunk_us"] = theirsChipmunk / frames * 1e6;
    state.counters["ours/box2d"] = ours / theirsBox2D;
    state.counters["ours/chipmunk"] = ours / theirsChipmunk;
    ClearWorld();
}

BENCHMARK(CirclesVsPeers)->SCENE_SIZES->UseManualTime()->Unit(benchmark::kMicrosecond);

#endif  // BRINEWHIRL_BENCH_PEERS

}  // namespace
