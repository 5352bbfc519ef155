// Cost of one physics frame (15 sub-steps) for scenes of growing size, and the
// same circle scene side by side with Box2D and Chipmunk.
//
//   PhysicsFrame/<scene>/<N>   our world on one thread: uniform, clustered,
//                              and uniform with the four force meters parked
//                              at (-999, 0, 0)
//   CirclesVsPeers/<N>         N circles in a walled arena with restitution;
//                              counters give each engine's time per frame,
//                              ours divided by theirs, and contacts per step.
//                              Box2D is Debian's 2.4; Chipmunk 7.0.3 both as
//                              Debian builds it (debug checks on: cp_debug)
//                              and, when bench.sh built it, as a release
//                              build (cp_release)
//
// Frames are timed as the game runs them (PhysicsSteps). Pairs per sub-step
// come from ten more frames counted step by step: "pairs" met in a leaf and
// not repeats, "narrow" those whose reach circles meet and whose groups are
// tested, "shape" those left after the quick bounds tests, which run a full
// shape test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "core/GameTime.h"
#include "core/Random.h"
#include "game/Registration.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"

#ifdef BRINEWHIRL_BENCH_PEERS
#include <box2d/box2d.h>
#include <chipmunk/chipmunk.h>
#include <dlfcn.h>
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
    manager.KillEveryObject();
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
    } walls[] = {{0, h + 0.5f, 2 * w + 2, 1},
                 {0, -h - 0.5f, 2 * w + 2, 1},
                 {w + 0.5f, 0, 1, 2 * h + 2},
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
        AttachPhysics(NewObject(),
                      PhysicsDef{AttachSphere, 1.0f, Vec3{CircleRadius, CircleRadius, 0.0f}, Vec3{s.x, s.y, 0.0f}, 0.0f,
                                 Vec3{s.vx, s.vy, 0.0f}, Vec3{}, 1.0f, true, Vec3{}});
    }
    if (layout == Layout::ParkedMeters) {
        for (int n = 0; n < 4; ++n) {
            NewObject()->GetComponent<Transform>()->position = Vec3{-999.0f, 0.0f, 0.0f};
        }
    }
    GetObjectManager().RebuildTransforms();
    SetTimeStep(NominalTimeStep);
    SetPhysicsSubStepTime(NominalTimeStep * OneThird);
}

struct FrameCounts {
    double candidatePairs = 0;
    double narrowPhaseTests = 0;
    double shapeTests = 0;
    double contacts = 0;
};

// One unpaused frame's physics: 15 sub-steps, run as the game runs them, or
// one at a time when each step's counts are wanted.
void RunOurFrame(FrameCounts* counts)
{
    if (counts == nullptr) {
        PhysicsSteps(PhysicsSubStepsPerFrame);
        return;
    }
    SetBroadPhaseCounting(true);
    for (int step = 0; step < PhysicsSubStepsPerFrame; ++step) {
        PhysicsStep();
        counts->candidatePairs += LastBroadPhaseCounts().candidatePairs;
        counts->narrowPhaseTests += LastBroadPhaseCounts().narrowPhaseTests;
        counts->shapeTests += LastBroadPhaseCounts().shapeTests;
        counts->contacts += static_cast<double>(ContactList().size());
    }
    SetBroadPhaseCounting(false);
}

void ReportCounts(benchmark::State& state, const FrameCounts& counts, double frames)
{
    const double subSteps = frames * PhysicsSubStepsPerFrame;
    state.counters["pairs/substep"] = counts.candidatePairs / subSteps;
    state.counters["narrow/substep"] = counts.narrowPhaseTests / subSteps;
    state.counters["shape/substep"] = counts.shapeTests / subSteps;
    state.counters["contacts/substep"] = counts.contacts / subSteps;
}

void PhysicsFrame(benchmark::State& state, Layout layout)
{
    // Colliders in the scene: four walls and N - 4 circles.
    const int colliders = static_cast<int>(state.range(0));
    const int circles = colliders - 4;
    BuildOurScene(circles, layout);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % FramesPerScene == 0) {
            state.PauseTiming();
            BuildOurScene(circles, layout);
            state.ResumeTiming();
        }
        RunOurFrame(nullptr);
    }
    // Pairs and contacts per sub-step, counted step by step on a fresh scene.
    constexpr int CountedFrames = 10;
    BuildOurScene(circles, layout);
    FrameCounts counts;
    for (int n = 0; n < CountedFrames; ++n) {
        RunOurFrame(&counts);
    }
    ReportCounts(state, counts, CountedFrames);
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
        } boxes[] = {{0, h + 0.5f, w + 1, 0.5f},
                     {0, -h - 0.5f, w + 1, 0.5f},
                     {w + 0.5f, 0, 0.5f, h + 1},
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

    // Pairs the broad phase keeps (fat boxes overlapping), and the contact
    // points of the touching ones, after the last step.
    double Pairs() const { return world.GetContactCount(); }
    double Contacts()
    {
        double points = 0.0;
        for (b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
            if (contact->IsTouching()) {
                points += contact->GetManifold()->pointCount;
            }
        }
        return points;
    }
};

// ---- Chipmunk 7
//
// Two builds of the same 7.0.3 library, each loaded on its own so their
// symbols do not meet: Debian's (built without NDEBUG, so with its debug
// checks) and, when bench.sh could build it from Debian's source, a release
// build (-O3 -DNDEBUG).

struct ChipmunkApi {
    void* library = nullptr;
    cpSpace* (*SpaceNew)();
    void (*SpaceFree)(cpSpace*);
    void (*SpaceSetGravity)(cpSpace*, cpVect);
    cpBody* (*SpaceGetStaticBody)(const cpSpace*);
    cpShape* (*SpaceAddShape)(cpSpace*, cpShape*);
    cpBody* (*SpaceAddBody)(cpSpace*, cpBody*);
    void (*SpaceRemoveShape)(cpSpace*, cpShape*);
    void (*SpaceRemoveBody)(cpSpace*, cpBody*);
    void (*SpaceStep)(cpSpace*, cpFloat);
    void (*SpaceEachBody)(cpSpace*, cpSpaceBodyIteratorFunc, void*);
    cpBody* (*BodyNew)(cpFloat, cpFloat);
    void (*BodyFree)(cpBody*);
    void (*BodySetPosition)(cpBody*, cpVect);
    void (*BodySetVelocity)(cpBody*, cpVect);
    cpBodyType (*BodyGetType)(cpBody*);
    void (*BodyEachArbiter)(cpBody*, cpBodyArbiterIteratorFunc, void*);
    cpShape* (*SegmentShapeNew)(cpBody*, cpVect, cpVect, cpFloat);
    cpShape* (*CircleShapeNew)(cpBody*, cpFloat, cpVect);
    void (*ShapeFree)(cpShape*);
    void (*ShapeSetElasticity)(cpShape*, cpFloat);
    void (*ShapeSetFriction)(cpShape*, cpFloat);
    int (*ArbiterGetCount)(const cpArbiter*);
    void (*ArbiterGetBodies)(const cpArbiter*, cpBody**, cpBody**);
};

template <typename F>
bool Bind(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Null when the library cannot be loaded (the release build is optional).
const ChipmunkApi* LoadChipmunk(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        return nullptr;
    }
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    auto* api = new ChipmunkApi{};
    api->library = library;
    const bool bound =
        Bind(library, "cpSpaceNew", api->SpaceNew) && Bind(library, "cpSpaceFree", api->SpaceFree) &&
        Bind(library, "cpSpaceSetGravity", api->SpaceSetGravity) &&
        Bind(library, "cpSpaceGetStaticBody", api->SpaceGetStaticBody) &&
        Bind(library, "cpSpaceAddShape", api->SpaceAddShape) && Bind(library, "cpSpaceAddBody", api->SpaceAddBody) &&
        Bind(library, "cpSpaceRemoveShape", api->SpaceRemoveShape) &&
        Bind(library, "cpSpaceRemoveBody", api->SpaceRemoveBody) && Bind(library, "cpSpaceStep", api->SpaceStep) &&
        Bind(library, "cpSpaceEachBody", api->SpaceEachBody) && Bind(library, "cpBodyNew", api->BodyNew) &&
        Bind(library, "cpBodyFree", api->BodyFree) && Bind(library, "cpBodySetPosition", api->BodySetPosition) &&
        Bind(library, "cpBodySetVelocity", api->BodySetVelocity) && Bind(library, "cpBodyGetType", api->BodyGetType) &&
        Bind(library, "cpBodyEachArbiter", api->BodyEachArbiter) &&
        Bind(library, "cpSegmentShapeNew", api->SegmentShapeNew) &&
        Bind(library, "cpCircleShapeNew", api->CircleShapeNew) && Bind(library, "cpShapeFree", api->ShapeFree) &&
        Bind(library, "cpShapeSetElasticity", api->ShapeSetElasticity) &&
        Bind(library, "cpShapeSetFriction", api->ShapeSetFriction) &&
        Bind(library, "cpArbiterGetCount", api->ArbiterGetCount) &&
        Bind(library, "cpArbiterGetBodies", api->ArbiterGetBodies);
    return bound ? api : nullptr;
}

const ChipmunkApi* DebianChipmunk()
{
    static const ChipmunkApi* api = LoadChipmunk(BRINEWHIRL_CHIPMUNK_DEBIAN);
    return api;
}

const ChipmunkApi* ReleaseChipmunk()
{
#ifdef BRINEWHIRL_CHIPMUNK_RELEASE
    static const ChipmunkApi* api = LoadChipmunk(BRINEWHIRL_CHIPMUNK_RELEASE);
    return api;
#else
    return nullptr;
#endif
}

struct ChipmunkScene {
    const ChipmunkApi& cp;
    cpSpace* space;
    std::vector<cpShape*> shapes;
    std::vector<cpBody*> bodies;

    ChipmunkScene(const ChipmunkApi& api, int circles) : cp(api), space(api.SpaceNew())
    {
        cp.SpaceSetGravity(space, cpvzero);
        const Arena arena = ArenaFor(circles);
        // Segments of radius 0.5 on the walls' centre lines, as thick as the boxes.
        const cpFloat w = arena.halfWidth + 0.5;
        const cpFloat h = arena.halfHeight + 0.5;
        const cpVect corners[] = {cpv(-w, -h), cpv(w, -h), cpv(w, h), cpv(-w, h)};
        for (int n = 0; n < 4; ++n) {
            cpShape* wall = cp.SegmentShapeNew(cp.SpaceGetStaticBody(space), corners[n], corners[(n + 1) % 4], 0.5);
            cp.ShapeSetElasticity(wall, 1.0);
            cp.ShapeSetFriction(wall, 0.0);
            shapes.push_back(cp.SpaceAddShape(space, wall));
        }
        for (const Spawn& s : MakeSpawns(circles, Layout::Uniform, arena)) {
            cpBody* body = cp.SpaceAddBody(space, cp.BodyNew(1.0, INFINITY));
            cp.BodySetPosition(body, cpv(s.x, s.y));
            cp.BodySetVelocity(body, cpv(s.vx, s.vy));
            bodies.push_back(body);
            cpShape* shape = cp.SpaceAddShape(space, cp.CircleShapeNew(body, CircleRadius, cpvzero));
            cp.ShapeSetElasticity(shape, 1.0);
            cp.ShapeSetFriction(shape, 0.0);
            shapes.push_back(shape);
        }
    }

    ~ChipmunkScene()
    {
        for (cpShape* shape : shapes) {
            cp.SpaceRemoveShape(space, shape);
            cp.ShapeFree(shape);
        }
        for (cpBody* body : bodies) {
            cp.SpaceRemoveBody(space, body);
            cp.BodyFree(body);
        }
        cp.SpaceFree(space);
    }
    ChipmunkScene(const ChipmunkScene&) = delete;
    ChipmunkScene& operator=(const ChipmunkScene&) = delete;

    void Frame()
    {
        for (int step = 0; step < PhysicsSubStepsPerFrame; ++step) {
            cp.SpaceStep(space, NominalTimeStep * OneThird);
        }
    }

    // Contact points of the last step; an arbiter between two moving bodies
    // is met from both and counted once.
    double Contacts()
    {
        struct Tally {
            const ChipmunkApi* cp;
            cpBody* body;
            double points;
        } tally{&cp, nullptr, 0.0};
        cp.SpaceEachBody(
            space,
            [](cpBody* body, void* data) {
                auto* t = static_cast<Tally*>(data);
                t->body = body;
                t->cp->BodyEachArbiter(
                    body,
                    [](cpBody*, cpArbiter* arbiter, void* inner) {
                        auto* t = static_cast<Tally*>(inner);
                        cpBody* a = nullptr;
                        cpBody* b = nullptr;
                        t->cp->ArbiterGetBodies(arbiter, &a, &b);
                        cpBody* other = a == t->body ? b : a;
                        if (t->cp->BodyGetType(other) != CP_BODY_TYPE_DYNAMIC || a == t->body) {
                            t->points += t->cp->ArbiterGetCount(arbiter);
                        }
                    },
                    t);
            },
            &tally);
        return tally.points;
    }
};

double SecondsOf(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One frame of each engine per iteration, on the same circles; the reported
// time is ours on one thread, the counters hold every engine's time per
// frame, ours divided by theirs, and contacts per step after each frame.
void CirclesVsPeers(benchmark::State& state)
{
    const int circles = static_cast<int>(state.range(0));
    const ChipmunkApi* debianChipmunk = DebianChipmunk();
    const ChipmunkApi* releaseChipmunk = ReleaseChipmunk();
    if (debianChipmunk == nullptr) {
        state.SkipWithError("Debian's Chipmunk did not load");
        return;
    }
    BuildOurScene(circles, Layout::Uniform);
    auto box2d = std::make_unique<Box2DScene>(circles);
    auto debug = std::make_unique<ChipmunkScene>(*debianChipmunk, circles);
    std::unique_ptr<ChipmunkScene> release;
    if (releaseChipmunk != nullptr) {
        release = std::make_unique<ChipmunkScene>(*releaseChipmunk, circles);
    }
    double ours = 0.0;
    double theirsBox2D = 0.0;
    double theirsDebug = 0.0;
    double theirsRelease = 0.0;
    double oursContacts = 0.0;
    double box2dContacts = 0.0;
    double box2dPairs = 0.0;
    double debugContacts = 0.0;
    double releaseContacts = 0.0;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % FramesPerScene == 0) {
            BuildOurScene(circles, Layout::Uniform);
            box2d = std::make_unique<Box2DScene>(circles);
            debug = std::make_unique<ChipmunkScene>(*debianChipmunk, circles);
            if (releaseChipmunk != nullptr) {
                release = std::make_unique<ChipmunkScene>(*releaseChipmunk, circles);
            }
        }
        auto start = std::chrono::steady_clock::now();
        RunOurFrame(nullptr);
        const double oursFrame = SecondsOf(start);
        start = std::chrono::steady_clock::now();
        box2d->Frame();
        theirsBox2D += SecondsOf(start);
        start = std::chrono::steady_clock::now();
        debug->Frame();
        theirsDebug += SecondsOf(start);
        if (release != nullptr) {
            start = std::chrono::steady_clock::now();
            release->Frame();
            theirsRelease += SecondsOf(start);
            releaseContacts += release->Contacts();
        }
        ours += oursFrame;
        oursContacts += static_cast<double>(ContactList().size());
        box2dContacts += box2d->Contacts();
        box2dPairs += box2d->Pairs();
        debugContacts += debug->Contacts();
        state.SetIterationTime(oursFrame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / frames * 1e6;
    state.counters["box2d_us"] = theirsBox2D / frames * 1e6;
    state.counters["cp_debug_us"] = theirsDebug / frames * 1e6;
    state.counters["ours/box2d"] = ours / theirsBox2D;
    state.counters["ours/cp_debug"] = ours / theirsDebug;
    state.counters["contacts_ours"] = oursContacts / frames;
    state.counters["contacts_box2d"] = box2dContacts / frames;
    state.counters["pairs_box2d"] = box2dPairs / frames;
    state.counters["contacts_cp"] = debugContacts / frames;
    if (release != nullptr) {
        state.counters["cp_release_us"] = theirsRelease / frames * 1e6;
        state.counters["ours/cp_release"] = ours / theirsRelease;
    }
    ClearWorld();
}

BENCHMARK(CirclesVsPeers)->SCENE_SIZES->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

#endif  // BRINEWHIRL_BENCH_PEERS

}  // namespace
