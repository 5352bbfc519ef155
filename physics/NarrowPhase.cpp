// Sphere-sphere, sphere-box and box-box tests, and the dispatcher that splits
// compound colliders into their parts.
#include "physics/NarrowPhase.h"

#include "physics/Detection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "core/GameTime.h"
#include "core/Matrix34.h"
#include "physics/Collider.h"
#include "physics/Contact.h"
#include "physics/InlineMath.h"
#include "physics/PhysicsWorld.h"
#include "physics/Pose.h"
#include "physics/RigidBody.h"

namespace VornPhysics {

namespace {

uint32_t passCounter = 0;
// Whether the leaf loops count candidate pairs and narrow-phase tests.
bool counting = false;
uint32_t currentPass = 0;  // 0 outside a detection pass

// A shape as the tests see it: the collider, the object that places it, and
// for assemblage parts the part's offset and turn.
struct Shape {
    Collider* collider = nullptr;
    GameObject* owner = nullptr;
    const Vec3* offset = nullptr;
    const Quaternion* rotation = nullptr;
    // The owner's position when the caller has it at hand (a broad-phase entry).
    const Vec3* position = nullptr;
};

Shape WholeShape(Collider* collider)
{
    return Shape{collider, collider->owner, nullptr, nullptr};
}

RigidBody* BodyOf(GameObject* object)
{
    return object != nullptr ? object->GetComponent<RigidBody>() : nullptr;
}

Matrix34 WorldMatrix(const Shape& shape)
{
    const Transform* transform = ObjectTransform(shape.owner);
    Matrix34 m = transform != nullptr ? transform->matrix : Matrix34{};
    if (shape.offset != nullptr) {
        PartTransform(*shape.offset, *shape.rotation, m);
    }
    return m;
}

inline Vec3 Centre(const Shape& shape)
{
    if (shape.offset != nullptr) {
        return WorldMatrix(shape).translation;
    }
    if (shape.position != nullptr) {
        return *shape.position;
    }
    const Transform* transform = ObjectTransform(shape.owner);
    return transform != nullptr ? transform->position : Vec3{};
}

// The inverse of a rigid placement: inverse rotation, translation
// -(inverse rotation × translation); the identity when not invertible.
Matrix34 InversePlacement(const Matrix34& m)
{
    Matrix34 inverse;
    if (!m.rotation.Inverse(inverse.rotation)) {
        return Matrix34{};
    }
    inverse.translation = -Rotate(inverse.rotation, m.translation);
    return inverse;
}

float RowSum(const float* row)
{
    return std::fabs(row[0]) + std::fabs(row[1]) + std::fabs(row[2]);
}

float MaxRowSum(const Matrix33& m)
{
    return std::max(RowSum(m.m), std::max(RowSum(m.m + 3), RowSum(m.m + 6)));
}

// What the sphere early out needs to stay sound: the placement must have a
// true inverse, and must not be so skewed that the inverse loses precision.
// A non-unit orientation scales the box, so a unit ball in the box's frame
// reaches as far as the rows' lengths along the world axes.
void Invertibility(const Matrix33& rotation, BoxFrame& frame)
{
    const float* m = rotation.m;
    frame.rowLengths =
        Vec3{std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]), std::sqrt(m[3] * m[3] + m[4] * m[4] + m[5] * m[5]),
             std::sqrt(m[6] * m[6] + m[7] * m[7] + m[8] * m[8])};
    Matrix33 inverse;
    if (!rotation.Inverse(inverse)) {
        frame.conditioning = 0.0f;
        frame.quickReject = false;  // the test then works with the identity
        return;
    }
    frame.conditioning = MaxRowSum(rotation) * MaxRowSum(inverse);
    frame.quickReject = frame.conditioning <= 16.0f;  // also false for NaN
}

// The box's world matrix and its inverse: worked out once per detection
// pass, fresh outside one.
inline const BoxFrame& FrameOf(const Shape& shape)
{
    BoxFrame& frame = static_cast<BoxCollider*>(shape.collider)->frame;
    if (currentPass == 0 || frame.pass != currentPass) {
        const Matrix34 world = WorldMatrix(shape);
        // A box whose placement is bit for bit the same as at its last pass
        // keeps its inverse.
        if (frame.pass == 0 || std::memcmp(&world, &frame.world, sizeof(Matrix34)) != 0) {
            frame.world = world;
            frame.inverse = InversePlacement(world);
            Invertibility(world.rotation, frame);
        }
        const Vec3& h = static_cast<const BoxCollider*>(shape.collider)->halfExtents;
        const float* m = frame.world.rotation.m;
        frame.reach = Vec3{std::fabs(m[0]) * h.x + std::fabs(m[1]) * h.y + std::fabs(m[2]) * h.z,
                           std::fabs(m[3]) * h.x + std::fabs(m[4]) * h.y + std::fabs(m[5]) * h.z,
                           std::fabs(m[6]) * h.x + std::fabs(m[7]) * h.y + std::fabs(m[8]) * h.z};
        frame.pass = currentPass;
    }
    return frame;
}

void AppendTrigger(GameObject* a, GameObject* b)
{
    TriggerPairList().push_back(TriggerPair{a, b});
}

void AppendContact(float restitution, float penetration, const Vec3& normal, const Vec3& point, RigidBody* bodyA,
                   RigidBody* bodyB)
{
    Contact contact;
    contact.restitution = restitution;
    contact.timeStep = PhysicsSubStepTime();
    contact.penetration = penetration;
    contact.normal = normal;
    contact.point = point;
    contact.bodyA = bodyA;
    contact.bodyB = bodyB;
    ContactList().push_back(contact);
}

float MeanRestitution(const Collider* a, const Collider* b)
{
    return (a->restitution + b->restitution) / 2.0f;
}

bool SphereSphere(const Shape& a, const Shape& b)
{
    const auto* sa = static_cast<const SphereCollider*>(a.collider);
    const auto* sb = static_cast<const SphereCollider*>(b.collider);
    const Vec3 d = Centre(a) - Centre(b);
    const float dist = d.Length();
    if (dist > sa->radius + sb->radius) {
        return false;
    }
    if (sa->ghost || sb->ghost) {
        AppendTrigger(a.owner, b.owner);
        return true;
    }
    const Vec3 normal = dist != 0.0f ? Vec3{d.x / dist, d.y / dist, d.z / dist} : d;
    const Vec3 point = (Centre(a) + Centre(b)) * 0.5f;
    AppendContact(MeanRestitution(sa, sb), sa->radius + sb->radius - dist, normal, point, BodyOf(a.owner),
                  BodyOf(b.owner));
    return true;
}

// Early out: a sphere clearly clear of the box's world-axis bounds cannot
// touch the box. The exact test works in the box's frame through a computed
// inverse, whose rounding grows with the coordinates' size and with the
// placement's skew; the margin stays far above that, so this only skips
// pairs the exact test rejects as well.
inline bool SphereClearOfBox(const Vec3& centre, float r, const BoxFrame& frame)
{
    if (!frame.quickReject) {
        return false;
    }
    const Vec3& t = frame.world.translation;
    const Vec3 d = centre - t;
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float az = std::fabs(d.z);
    const float size = std::fabs(centre.x) + std::fabs(centre.y) + std::fabs(centre.z) + std::fabs(t.x) +
                       std::fabs(t.y) + std::fabs(t.z);
    const float margin =
        1e-4f * frame.conditioning * (1.0f + frame.reach.x + frame.reach.y + frame.reach.z + r + ax + ay + az + size);
    return ax > frame.reach.x + r * frame.rowLengths.x + margin ||
           ay > frame.reach.y + r * frame.rowLengths.y + margin || az > frame.reach.z + r * frame.rowLengths.z + margin;
}

bool SphereBoxExact(const Shape& s, const Shape& x, const Vec3& centre, const BoxFrame& frame)
{
    const auto* sphere = static_cast<const SphereCollider*>(s.collider);
    const auto* box = static_cast<const BoxCollider*>(x.collider);
    const float r = sphere->radius;
    const Vec3& h = box->halfExtents;
    const Matrix34& m = frame.world;

    const Vec3 c = Place(frame.inverse, centre);
    if (std::fabs(c.x) > h.x + r || std::fabs(c.y) > h.y + r || std::fabs(c.z) > h.z + r) {
        return false;
    }
    Vec3 p = c;
    if (std::fabs(p.x) > h.x)
        p.x = p.x > 0.0f ? h.x : -h.x;
    if (std::fabs(p.y) > h.y)
        p.y = p.y > 0.0f ? h.y : -h.y;
    if (std::fabs(p.z) > h.z)
        p.z = p.z > 0.0f ? h.z : -h.z;
    const Vec3 v = p - c;
    if (v.LengthSquared() > r * r) {
        return false;
    }
    if (sphere->ghost || box->ghost) {
        AppendTrigger(s.owner, x.owner);
        return true;
    }
    const Vec3 point = Place(m, p);
    Vec3 normal = centre - point;
    const float length = normal.Length();
    if (length > 0.0f) {
        normal = Vec3{normal.x / length, normal.y / length, normal.z / length};
    }
    AppendContact(MeanRestitution(sphere, box), r - v.Length(), normal, point, BodyOf(s.owner), BodyOf(x.owner));
    return true;
}

inline bool SphereBox(const Shape& s, const Shape& x)
{
    const BoxFrame& frame = FrameOf(x);
    const Vec3 centre = Centre(s);
    if (SphereClearOfBox(centre, static_cast<const SphereCollider*>(s.collider)->radius, frame)) {
        return false;
    }
    return SphereBoxExact(s, x, centre, frame);
}

// Depth and axis of a point in the plain mode: x, then y if shallower, then
// z if shallower and the box is not flat.
float PlainDepth(const Vec3& h, const Vec3& q, int32_t& axis)
{
    const float dx = h.x - std::fabs(q.x);
    const float dy = h.y - std::fabs(q.y);
    const float dz = h.z - std::fabs(q.z);
    axis = 1;
    float depth = dx;
    if (dx > dy) {
        axis = 2;
        depth = dy;
    }
    if (h.z != 0.0f && depth > dz) {
        axis = 3;
        depth = dz;
    }
    return depth;
}

bool BoxBox(const Shape& a, const Shape& b)
{
    const auto* boxA = static_cast<const BoxCollider*>(a.collider);
    const auto* boxB = static_cast<const BoxCollider*>(b.collider);
    const Vec3& hA = boxA->halfExtents;
    const Vec3& hB = boxB->halfExtents;

    const BoxFrame& frameA = FrameOf(a);
    const BoxFrame& frameB = FrameOf(b);
    const Matrix34& mA = frameA.world;
    const Matrix34& mB = frameB.world;
    const Matrix34& invA = frameA.inverse;
    const Matrix34& invB = frameB.inverse;
    const bool shares = SharesComponent(hA, hB);

    Vec3 corners[8];
    Vec3 carried[8];
    ContactPoint points[16];
    int count = 0;

    BoxCorners(hA, corners);
    for (int n = 0; n < 8; ++n) {
        carried[n] = Place(invB, Place(mA, corners[n]));
    }
    PointsInBox(carried, 8, hB, 0, shares, points, count);

    BoxCorners(hB, corners);
    for (int n = 0; n < 8; ++n) {
        carried[n] = Place(invA, Place(mB, corners[n]));
    }
    PointsInBox(carried, 8, hA, 1, shares, points, count);

    if (count == 0) {
        return false;
    }
    if (boxA->ghost || boxB->ghost) {
        AppendTrigger(a.owner, b.owner);
        return true;
    }

    // The deepest point is copied over the first entry; ties keep the earlier.
    for (int n = 0; n < count; ++n) {
        if (points[n].depth > points[0].depth) {
            points[0] = points[n];
        }
    }
    ContactPoint& deepest = points[0];

    // Mean of the points of the same tag, the first entry included.
    Vec3 sum;
    int same = 0;
    for (int n = 0; n < count; ++n) {
        if (points[n].tag == deepest.tag) {
            sum += points[n].position;
            ++same;
        }
    }
    if (same > 1) {
        const float divisor = static_cast<float>(same);
        deepest.position = Vec3{sum.x / divisor, sum.y / divisor, sum.z / divisor};
        const Vec3& h = deepest.tag == 1 ? hA : hB;
        if (shares) {
            deepest.depth = LeastPenetrationAxis(h, deepest.position, deepest.axis);
        } else {
            deepest.depth = PlainDepth(h, deepest.position, deepest.axis);
        }
    }

    Vec3 n;
    if (deepest.axis == 1)
        n.x = deepest.position.x > 0.0f ? 1.0f : -1.0f;
    if (deepest.axis == 2)
        n.y = deepest.position.y > 0.0f ? 1.0f : -1.0f;
    if (deepest.axis == 3)
        n.z = deepest.position.z > 0.0f ? 1.0f : -1.0f;

    // The body of the box whose corner went in comes first; the normal is the
    // entered face's outward normal.
    Vec3 point;
    Vec3 normal;
    RigidBody* bodyA = nullptr;
    RigidBody* bodyB = nullptr;
    if (deepest.tag == 1) {
        point = Place(mA, deepest.position);
        normal = Rotate(mA.rotation, n);
        bodyA = BodyOf(b.owner);
        bodyB = BodyOf(a.owner);
    } else {
        point = Place(mB, deepest.position);
        normal = Rotate(mB.rotation, n);
        bodyA = BodyOf(a.owner);
        bodyB = BodyOf(b.owner);
    }
    const float length = normal.Length();
    if (length > 0.0f) {
        normal = Vec3{normal.x / length, normal.y / length, normal.z / length};
    }
    AppendContact(MeanRestitution(boxA, boxB), deepest.depth, normal, point, bodyA, bodyB);
    return true;
}

void CollideShapes(const Shape& first, const Shape& second);

// Each box part, then each sphere part, against the other shape.
void CollideAssemblageShape(const Shape& assemblage, const Shape& other)
{
    auto* compound = static_cast<PrimitiveAssemblage*>(assemblage.collider);
    // Indexed walks: the part lists are not changed by the tests.
    for (size_t n = 0; n < compound->boxParts.size(); ++n) {
        BoxPart& part = compound->boxParts[n];
        CollideShapes(Shape{&part.box, assemblage.owner, &part.offset, &part.rotation}, other);
    }
    for (size_t n = 0; n < compound->sphereParts.size(); ++n) {
        SpherePart& part = compound->sphereParts[n];
        CollideShapes(Shape{&part.sphere, assemblage.owner, &part.offset, &part.rotation}, other);
    }
}

void CollideKinds(const Shape& first, int32_t a, const Shape& second, int32_t b)
{
    if (a == ShapeAssemblage) {
        CollideAssemblageShape(first, second);
    } else if (b == ShapeAssemblage) {
        CollideAssemblageShape(second, first);
    } else if (a == ShapeBox && b == ShapeBox) {
        BoxBox(first, second);
    } else if (a == ShapeBox && b == ShapeSphere) {
        SphereBox(second, first);
    } else if (a == ShapeSphere && b == ShapeBox) {
        SphereBox(first, second);
    } else if (a == ShapeSphere && b == ShapeSphere) {
        SphereSphere(first, second);
    }
}

void CollideShapes(const Shape& first, const Shape& second)
{
    // The real kind of each collider, never a type value read from a file.
    CollideKinds(first, first.collider->GetShapeType(), second, second.collider->GetShapeType());
}

// Magnitude without a branch; compares as value < 0 ? -value : value would.
inline float Abs(float value)
{
    return std::fabs(value);
}

// Whether the sphere pair passes the sphere test's own first step; the same
// terms as SphereSphere, so a pair turned away here is turned away there.
inline bool SpheresReach(const DetectionScene& scene, uint32_t a, uint32_t b)
{
    const Vec3 d = scene.position[a] - scene.position[b];
    return !(d.Length() > scene.radius[a] + scene.radius[b]);
}

Shape EntryShape(const DetectionScene& scene, uint32_t n)
{
    Collider* collider = scene.colliders[n];
    return Shape{collider, collider->owner, nullptr, nullptr, &scene.position[n]};
}

// One pair that passed the broad phase: the plain pairs through their quick
// rejections, assemblages through the splitter.
void CollideEntries(const DetectionScene& scene, uint32_t a, uint32_t b, BroadPhaseCounts& counts)
{
    const uint8_t kindA = scene.kind[a];
    const uint8_t kindB = scene.kind[b];
    if (kindA == ShapeSphere && kindB == ShapeSphere) {
        if (SpheresReach(scene, a, b)) {
            ++counts.shapeTests;
            SphereSphere(EntryShape(scene, a), EntryShape(scene, b));
        }
        return;
    }
    if ((kindA == ShapeSphere && kindB == ShapeBox) || (kindA == ShapeBox && kindB == ShapeSphere)) {
        const uint32_t s = kindA == ShapeSphere ? a : b;
        const uint32_t x = kindA == ShapeSphere ? b : a;
        const BoxFrame& frame = *scene.frames[x];
        if (SphereClearOfBox(scene.position[s], scene.radius[s], frame)) {
            return;
        }
        ++counts.shapeTests;
        SphereBoxExact(EntryShape(scene, s), EntryShape(scene, x), scene.position[s], frame);
        return;
    }
    ++counts.shapeTests;
    CollideKinds(EntryShape(scene, a), kindA, EntryShape(scene, b), kindB);
}

// The most entries a leaf is copied into the kernel's local arrays with;
// larger leaves read the scene directly.
constexpr size_t LocalLeafSize = 64;
// Room after the last entry for a full group of four lanes.
constexpr size_t LanePadding = 4;

// Set bits of a four-lane mask.
inline uint32_t LaneCount(uint32_t lanes)
{
    static constexpr uint8_t bits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    return bits[lanes & 0xfu];
}

// One leaf held in small arrays side by side.
struct LocalLeaf {
    float x[LocalLeafSize + LanePadding];
    float y[LocalLeafSize + LanePadding];
    float z[LocalLeafSize + LanePadding];
    float r[LocalLeafSize + LanePadding];
    float radius[LocalLeafSize + LanePadding];  // spheres; NaN for the other kinds
    uint32_t mask[LocalLeafSize + LanePadding];
    uint32_t groupBit[LocalLeafSize + LanePadding];
    uint32_t index[LocalLeafSize + LanePadding];
    uint32_t bigNarrow[LocalLeafSize + LanePadding];
    uint32_t bigKept[LocalLeafSize + LanePadding];
    uint32_t anyKept = 0;  // bigKept of every entry, or'ed
};

#if defined(__SSE2__)

// A box's terms of SphereClearOfBox that do not depend on the sphere,
// broadcast once for a row or a wide box.
struct BoxClearTerms {
    __m128 tx;
    __m128 ty;
    __m128 tz;
    __m128 absTx;
    __m128 absTy;
    __m128 absTz;
    __m128 base;
    __m128 conditioning;
    __m128 reachX;
    __m128 reachY;
    __m128 reachZ;
    __m128 rowLengthX;
    __m128 rowLengthY;
    __m128 rowLengthZ;
};

BoxClearTerms MakeBoxClearTerms(const BoxFrame& frame)
{
    const Vec3& t = frame.world.translation;
    BoxClearTerms box;
    box.tx = _mm_set1_ps(t.x);
    box.ty = _mm_set1_ps(t.y);
    box.tz = _mm_set1_ps(t.z);
    box.absTx = _mm_set1_ps(std::fabs(t.x));
    box.absTy = _mm_set1_ps(std::fabs(t.y));
    box.absTz = _mm_set1_ps(std::fabs(t.z));
    box.base = _mm_set1_ps(1.0f + frame.reach.x + frame.reach.y + frame.reach.z);
    box.conditioning = _mm_set1_ps(1e-4f * frame.conditioning);
    box.reachX = _mm_set1_ps(frame.reach.x);
    box.reachY = _mm_set1_ps(frame.reach.y);
    box.reachZ = _mm_set1_ps(frame.reach.z);
    box.rowLengthX = _mm_set1_ps(frame.rowLengths.x);
    box.rowLengthY = _mm_set1_ps(frame.rowLengths.y);
    box.rowLengthZ = _mm_set1_ps(frame.rowLengths.z);
    return box;
}

// |cx| + |cy| + |cz|: the first terms of the early out's size.
inline __m128 CentreSize(__m128 cx, __m128 cy, __m128 cz, __m128 magnitude)
{
    return _mm_add_ps(_mm_add_ps(_mm_and_ps(cx, magnitude), _mm_and_ps(cy, magnitude)), _mm_and_ps(cz, magnitude));
}

// Lanes whose spheres SphereClearOfBox turns away: the same terms in the
// same order, four spheres at a time. Lanes holding another kind have a NaN
// radius, which turns nothing away.
inline __m128 SpheresClearOfBox(const BoxClearTerms& box, __m128 cx, __m128 cy, __m128 cz, __m128 r, __m128 centreSize,
                                __m128 magnitude)
{
    const __m128 ax = _mm_and_ps(_mm_sub_ps(cx, box.tx), magnitude);
    const __m128 ay = _mm_and_ps(_mm_sub_ps(cy, box.ty), magnitude);
    const __m128 az = _mm_and_ps(_mm_sub_ps(cz, box.tz), magnitude);
    __m128 size = _mm_add_ps(centreSize, box.absTx);
    size = _mm_add_ps(size, box.absTy);
    size = _mm_add_ps(size, box.absTz);
    __m128 sum = _mm_add_ps(box.base, r);
    sum = _mm_add_ps(sum, ax);
    sum = _mm_add_ps(sum, ay);
    sum = _mm_add_ps(sum, az);
    sum = _mm_add_ps(sum, size);
    const __m128 margin = _mm_mul_ps(box.conditioning, sum);
    const __m128 limitX = _mm_add_ps(_mm_add_ps(box.reachX, _mm_mul_ps(r, box.rowLengthX)), margin);
    const __m128 limitY = _mm_add_ps(_mm_add_ps(box.reachY, _mm_mul_ps(r, box.rowLengthY)), margin);
    const __m128 limitZ = _mm_add_ps(_mm_add_ps(box.reachZ, _mm_mul_ps(r, box.rowLengthZ)), margin);
    return _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(ax, limitX), _mm_cmpgt_ps(ay, limitY)), _mm_cmpgt_ps(az, limitZ));
}

// Lanes whose reaches do not meet on some axis: |d| > s on x, y or z. A NaN
// distance meets.
inline __m128 ReachesApart(__m128 dx, __m128 dy, __m128 dz, __m128 s, __m128 magnitude)
{
    return _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(_mm_and_ps(dx, magnitude), s), _mm_cmpgt_ps(_mm_and_ps(dy, magnitude), s)),
                     _mm_cmpgt_ps(_mm_and_ps(dz, magnitude), s));
}

// Lanes of a sphere row whose spheres lie farther apart than the radii: the
// sphere test's own first step, term for term. A NaN radius (another kind)
// or distance turns nothing away.
inline __m128 SpheresApart(__m128 dx, __m128 dy, __m128 dz, __m128 radiusA, __m128 radiusB)
{
    const __m128 squared = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
    return _mm_cmpgt_ps(_mm_sqrt_ps(squared), _mm_add_ps(radiusA, radiusB));
}

#endif

// Row i of a leaf whose entry is a wide box (bit w): candidates as in
// CollideRow, the rest read from the pass's pair bits.
template <bool Counting>
void CollideWideBoxRow(const DetectionScene& scene, const LocalLeaf& leaf, size_t i, size_t count, uint32_t w,
                       BroadPhaseCounts& counts)
{
    if constexpr (!Counting) {
        if ((leaf.anyKept & w) == 0) {
            return;  // no entry of the leaf is kept with this box
        }
    }
    const uint32_t ia = leaf.index[i];
    const __m128i m4 = _mm_set1_epi32(static_cast<int>(leaf.mask[i]));
    const __m128i w4 = _mm_set1_epi32(static_cast<int>(w));
    const __m128i zero = _mm_setzero_si128();
    for (size_t j = i + 1; j < count; j += 4) {
        const __m128i shared = _mm_and_si128(m4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaf.mask + j)));
        const __m128i kept = _mm_and_si128(w4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaf.bigKept + j)));
        const size_t lanes = count - j < 4 ? count - j : 4;
        const uint32_t valid = (1u << lanes) - 1u;
        const uint32_t fresh =
            static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(shared, zero)))) & valid;
        if constexpr (Counting) {
            counts.candidatePairs += LaneCount(fresh);
        }
        if constexpr (Counting) {
            const __m128i narrow =
                _mm_and_si128(w4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaf.bigNarrow + j)));
            counts.narrowPhaseTests += LaneCount(
                fresh & ~static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(narrow, zero)))));
        }
        // A kept pair is always one whose reaches meet and whose groups are tested.
        for (uint32_t bits =
                 fresh & ~static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(kept, zero))));
             bits != 0; bits &= bits - 1) {
            const size_t lane = static_cast<size_t>(__builtin_ctz(bits));
            CollideEntries(scene, ia, leaf.index[j + lane], counts);
        }
    }
}

// Row i of a small leaf: every later entry in list order. A pair whose masks
// share a bit was met in an earlier quadrant; the rest are candidates, kept
// when their reaches meet on every axis (a NaN distance meets) and their
// groups are tested. Kept pairs that a quick test turns away never reach
// the shape tests.
template <bool Counting>
void CollideRow(const DetectionScene& scene, const LocalLeaf& leaf, size_t i, size_t count, uint32_t groupMask,
                BroadPhaseCounts& counts)
{
    const uint32_t ia = leaf.index[i];
#if defined(__SSE2__)
    // Only boxes are wide or have a frame, and they have a NaN radius: a row
    // with a radius is a sphere and reads nothing more of the scene. A
    // sphere whose radius is NaN takes the other path, where it is neither
    // wide nor framed and nothing is turned away, as its SpheresApart (NaN
    // radii) would turn nothing away.
    const bool sphere = !std::isnan(leaf.radius[i]);
    if (!sphere && scene.bigSlot[ia] >= 0) {
        CollideWideBoxRow<Counting>(scene, leaf, i, count, 1u << scene.bigSlot[ia], counts);
        return;
    }
    const __m128 x4 = _mm_set1_ps(leaf.x[i]);
    const __m128 y4 = _mm_set1_ps(leaf.y[i]);
    const __m128 z4 = _mm_set1_ps(leaf.z[i]);
    const __m128 r4 = _mm_set1_ps(leaf.r[i]);
    const __m128 radius4 = _mm_set1_ps(leaf.radius[i]);
    const __m128i m4 = _mm_set1_epi32(static_cast<int>(leaf.mask[i]));
    const __m128i g4 = _mm_set1_epi32(static_cast<int>(groupMask));
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const BoxFrame* frame = sphere ? nullptr : scene.quickFrames[ia];
    BoxClearTerms box;  // read only when the row has a frame
    if (frame != nullptr) {
        box = MakeBoxClearTerms(*frame);
    }
    for (size_t j = i + 1; j < count; j += 4) {
        const __m128 xb = _mm_loadu_ps(leaf.x + j);
        const __m128 yb = _mm_loadu_ps(leaf.y + j);
        const __m128 zb = _mm_loadu_ps(leaf.z + j);
        const __m128 dx = _mm_sub_ps(x4, xb);
        const __m128 dy = _mm_sub_ps(y4, yb);
        const __m128 dz = _mm_sub_ps(z4, zb);
        const __m128 apart = ReachesApart(dx, dy, dz, _mm_add_ps(r4, _mm_loadu_ps(leaf.r + j)), magnitude);
        const __m128i zero = _mm_setzero_si128();
        const __m128i shared = _mm_and_si128(m4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaf.mask + j)));
        const __m128i unmet = _mm_cmpeq_epi32(shared, zero);
        const __m128i groups = _mm_and_si128(g4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaf.groupBit + j)));
        const __m128i untested = _mm_cmpeq_epi32(groups, zero);
        const size_t lanes = count - j < 4 ? count - j : 4;
        const uint32_t valid = (1u << lanes) - 1u;
        const uint32_t fresh = static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(unmet))) & valid;
        const uint32_t kept = fresh & ~static_cast<uint32_t>(_mm_movemask_ps(apart)) &
                              ~static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(untested)));
        if constexpr (Counting) {
            counts.candidatePairs += LaneCount(fresh);
        }
        if (kept == 0) {
            continue;
        }
        if constexpr (Counting) {
            counts.narrowPhaseTests += LaneCount(kept);
        }
        const __m128 radiusB = _mm_loadu_ps(leaf.radius + j);
        __m128 away = _mm_setzero_ps();
        if (frame != nullptr) {
            away = SpheresClearOfBox(box, xb, yb, zb, radiusB, CentreSize(xb, yb, zb, magnitude), magnitude);
        } else if (sphere) {
            away = SpheresApart(dx, dy, dz, radius4, radiusB);
        }
        for (uint32_t bits = kept & ~static_cast<uint32_t>(_mm_movemask_ps(away)); bits != 0; bits &= bits - 1) {
            const size_t lane = static_cast<size_t>(__builtin_ctz(bits));
            CollideEntries(scene, ia, leaf.index[j + lane], counts);
        }
    }
#else
    for (size_t j = i + 1; j < count; ++j) {
        if ((leaf.mask[i] & leaf.mask[j]) != 0) {
            continue;
        }
        if constexpr (Counting) {
            ++counts.candidatePairs;
        }
        const float s = leaf.r[i] + leaf.r[j];
        if (Abs(leaf.x[i] - leaf.x[j]) > s || Abs(leaf.y[i] - leaf.y[j]) > s || Abs(leaf.z[i] - leaf.z[j]) > s) {
            continue;
        }
        if ((groupMask & leaf.groupBit[j]) == 0) {
            continue;
        }
        if constexpr (Counting) {
            ++counts.narrowPhaseTests;
        }
        CollideEntries(scene, ia, leaf.index[j], counts);
    }
#endif
}

}  // namespace

namespace {

// One leaf made ready for its pair loops: small leaves copied into side by
// side arrays, larger ones read from the scene.
struct StagedLeaf {
    LocalLeaf lanes;
    const LeafItem* items = nullptr;
    size_t count = 0;
    size_t firstRow = 0;  // rows before it find nothing
    bool local = false;
    bool empty = false;  // no row finds anything
};

// The scene's rows of a leaf's items into the leaf's arrays, and the items'
// masks beside them. Only copied, never computed: four rows at a time are
// read as two groups of four fields and turned into four lanes of each
// field (the lanes past the end are the next items' or stale, never read).
void CopyLeafRows(const DetectionScene& scene, const LeafItem* items, size_t count, LocalLeaf& leaf)
{
#if defined(__SSE2__)
    static_assert(sizeof(LeafRow) == 32 && offsetof(LeafRow, radius) == 16);
    __m128i anyKept = _mm_setzero_si128();
    const LeafRow* rows = scene.leafRows.data();
    for (size_t n = 0; n < count; n += 4) {
        const size_t lanes = count - n < 4 ? count - n : 4;
        __m128 front[4];  // x, y, z, reach
        __m128 back[4];   // radius, groupBit, bigKept, index
        for (size_t lane = 0; lane < 4; ++lane) {
            // A missing lane repeats the last row.
            const auto* row = reinterpret_cast<const float*>(rows + items[n + (lane < lanes ? lane : lanes - 1)].index);
            front[lane] = _mm_load_ps(row);
            back[lane] = _mm_load_ps(row + 4);
        }
        _MM_TRANSPOSE4_PS(front[0], front[1], front[2], front[3]);
        _MM_TRANSPOSE4_PS(back[0], back[1], back[2], back[3]);
        _mm_storeu_ps(leaf.x + n, front[0]);
        _mm_storeu_ps(leaf.y + n, front[1]);
        _mm_storeu_ps(leaf.z + n, front[2]);
        _mm_storeu_ps(leaf.r + n, front[3]);
        _mm_storeu_ps(leaf.radius + n, back[0]);
        _mm_storeu_ps(reinterpret_cast<float*>(leaf.groupBit + n), back[1]);
        _mm_storeu_ps(reinterpret_cast<float*>(leaf.bigKept + n), back[2]);
        _mm_storeu_ps(reinterpret_cast<float*>(leaf.index + n), back[3]);
        anyKept = _mm_or_si128(anyKept, _mm_castps_si128(back[2]));
        for (size_t lane = 0; lane < lanes; ++lane) {
            leaf.mask[n + lane] = items[n + lane].mask;
        }
    }
    anyKept = _mm_or_si128(anyKept, _mm_shuffle_epi32(anyKept, _MM_SHUFFLE(1, 0, 3, 2)));
    anyKept = _mm_or_si128(anyKept, _mm_shuffle_epi32(anyKept, _MM_SHUFFLE(2, 3, 0, 1)));
    leaf.anyKept = static_cast<uint32_t>(_mm_cvtsi128_si32(anyKept));
#else
    uint32_t anyKept = 0;
    for (size_t n = 0; n < count; ++n) {
        const LeafRow& row = scene.leafRows[items[n].index];
        leaf.x[n] = row.x;
        leaf.y[n] = row.y;
        leaf.z[n] = row.z;
        leaf.r[n] = row.reach;
        leaf.radius[n] = row.radius;
        leaf.mask[n] = items[n].mask;
        leaf.groupBit[n] = row.groupBit;
        leaf.index[n] = row.index;
        leaf.bigKept[n] = row.bigKept;
        anyKept |= row.bigKept;
    }
    leaf.anyKept = anyKept;
#endif
}

void StageLeaf(const DetectionScene& scene, const LeafItem* items, size_t count, StagedLeaf& staged)
{
    staged.items = items;
    staged.count = count;
    staged.local = count <= LocalLeafSize;
    staged.firstRow = 0;
    staged.empty = false;
    if (!staged.local) {
        return;
    }
    // The lanes past the leaf's end are read but never counted or kept, so
    // what they hold does not matter.
    LocalLeaf& leaf = staged.lanes;
    // Wide boxes at the head of the leaf: their rows find nothing when no
    // entry of the leaf is kept with any of them.
    size_t head = 0;
    if (!counting) {
        while (head < count && scene.bigSlot[items[head].index] >= 0) {
            ++head;
        }
    }
    CopyLeafRows(scene, items, count, leaf);
    // Rows of the head's wide boxes find nothing when none is kept.
    staged.firstRow = leaf.anyKept == 0 ? head : 0;
    staged.empty = staged.firstRow + 1 >= count;
    if (counting) {
        for (size_t n = 0; n < count; ++n) {
            leaf.bigNarrow[n] = scene.bigNarrow[items[n].index];
        }
    }
}

// Every pair of a larger leaf, read from the scene.
void CollideSceneLeaf(const DetectionScene& scene, const LeafItem* items, size_t count, const uint8_t* groupTable,
                      BroadPhaseCounts& counts)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t ia = items[i].index;
        const Vec3& pa = scene.position[ia];
        const float ra = scene.reach[ia];
        const uint32_t ma = items[i].mask;
        for (size_t j = i + 1; j < count; ++j) {
            if ((ma & items[j].mask) != 0) {
                continue;
            }
            counts.candidatePairs += counting ? 1u : 0u;
            const uint32_t ib = items[j].index;
            const Vec3& pb = scene.position[ib];
            const float s = ra + scene.reach[ib];
            if (Abs(pa.x - pb.x) > s || Abs(pa.y - pb.y) > s || Abs(pa.z - pb.z) > s) {
                continue;
            }
            if (groupTable[scene.group[ia] * CollisionGroupCount + scene.group[ib]] == 0) {
                continue;
            }
            counts.narrowPhaseTests += counting ? 1u : 0u;
            CollideEntries(scene, ia, ib, counts);
        }
    }
}

void RunStagedLeaf(const DetectionScene& scene, const StagedLeaf& staged, const uint8_t* groupTable,
                   BroadPhaseCounts& counts)
{
    if (!staged.local) {
        CollideSceneLeaf(scene, staged.items, staged.count, groupTable, counts);
        return;
    }
    if (staged.empty) {
        return;
    }
    const LocalLeaf& leaf = staged.lanes;
    for (size_t i = staged.firstRow; i + 1 < staged.count; ++i) {
        // The lane's group bit is 1 << group.
        const uint32_t groupMask = scene.groupMasks[__builtin_ctz(leaf.groupBit[i])];
        if (counting) {
            CollideRow<true>(scene, leaf, i, staged.count, groupMask, counts);
        } else {
            CollideRow<false>(scene, leaf, i, staged.count, groupMask, counts);
        }
    }
}

}  // namespace

void CollideLeaf(const DetectionScene& scene, const LeafItem* items, size_t count, const uint8_t* groupTable,
                 BroadPhaseCounts& counts)
{
    static StagedLeaf staged;
    StageLeaf(scene, items, count, staged);
    RunStagedLeaf(scene, staged, groupTable, counts);
}

void CollideLeaves(const DetectionScene& scene, const LeafSpan* leaves, size_t count, const uint8_t* groupTable,
                   BroadPhaseCounts& counts)
{
    // Each leaf is copied while the one before it runs: its lanes are in
    // memory by the time its loops read them as groups of four.
    static StagedLeaf staged[2];
    if (count == 0) {
        return;
    }
    StageLeaf(scene, leaves[0].items, leaves[0].count, staged[0]);
    for (size_t n = 0; n < count; ++n) {
        if (n + 1 < count) {
            StageLeaf(scene, leaves[n + 1].items, leaves[n + 1].count, staged[(n + 1) & 1]);
        }
        RunStagedLeaf(scene, staged[n & 1], groupTable, counts);
    }
}

#if defined(__SSE2__)

namespace {

// A wide box as the row of the pass's pair tests, broadcast once: the terms
// of CollideRow and of SpheresClearOfBox that do not depend on the lane.
struct WideBoxTerms {
    __m128 x;
    __m128 y;
    __m128 z;
    __m128 reach;
    __m128i groups;
    __m128i bit;
    BoxClearTerms clear;
};

WideBoxTerms MakeWideBoxTerms(const DetectionScene& scene, size_t row, uint32_t slot)
{
    WideBoxTerms w;
    w.x = _mm_set1_ps(scene.x[row]);
    w.y = _mm_set1_ps(scene.y[row]);
    w.z = _mm_set1_ps(scene.z[row]);
    w.reach = _mm_set1_ps(scene.reach[row]);
    w.groups = _mm_set1_epi32(static_cast<int>(scene.groupMasks[scene.group[row]]));
    w.bit = _mm_set1_epi32(static_cast<int>(1u << slot));
    w.clear = MakeBoxClearTerms(*scene.quickFrames[row]);
    return w;
}

// Four rows as lanes, read once for every wide box.
struct LaneRows {
    __m128 x;
    __m128 y;
    __m128 z;
    __m128 reach;
    __m128 radius;
    __m128i groupBit;
    __m128 size;  // CentreSize of the lanes
};

// The lanes against one wide box as its row, into the pass's pair bits:
// the tests of CollideRow for a box row.
inline void WideBoxLanes(const WideBoxTerms& w, const LaneRows& lanes, __m128i& narrowBits, __m128i& keptBits)
{
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 apart = ReachesApart(_mm_sub_ps(w.x, lanes.x), _mm_sub_ps(w.y, lanes.y), _mm_sub_ps(w.z, lanes.z),
                                      _mm_add_ps(w.reach, lanes.reach), magnitude);
    const __m128i untested = _mm_cmpeq_epi32(_mm_and_si128(w.groups, lanes.groupBit), _mm_setzero_si128());
    const __m128 passOver = _mm_or_ps(apart, _mm_castsi128_ps(untested));
    const __m128 away = SpheresClearOfBox(w.clear, lanes.x, lanes.y, lanes.z, lanes.radius, lanes.size, magnitude);
    narrowBits = _mm_or_si128(narrowBits, _mm_andnot_si128(_mm_castps_si128(passOver), w.bit));
    keptBits = _mm_or_si128(keptBits, _mm_andnot_si128(_mm_castps_si128(_mm_or_ps(passOver, away)), w.bit));
}

}  // namespace

#endif

void PrepareWideBoxes(DetectionScene& scene, float minReach)
{
    const size_t rows = scene.Size();
#if defined(__SSE2__)
    uint32_t wideRows[32];
    uint32_t slots = 0;
    for (size_t b = 0; b < rows && slots < 32; ++b) {
        if (scene.quickFrames[b] != nullptr && scene.reach[b] >= minReach) {
            scene.bigSlot[b] = static_cast<int8_t>(slots);
            wideRows[slots] = static_cast<uint32_t>(b);
            ++slots;
        }
    }
    if (slots == 0) {
        return;  // no row is read
    }
    if (FillWideBoxBitsEightLanes(scene, wideRows, slots)) {
        for (size_t row = 0; row < rows; ++row) {
            scene.leafRows[row].bigKept = scene.bigKept[row];
        }
        return;
    }
    WideBoxTerms wide[32];
    for (uint32_t slot = 0; slot < slots; ++slot) {
        wide[slot] = MakeWideBoxTerms(scene, wideRows[slot], slot);
    }
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    for (size_t s = 0; s < rows; s += 4) {
        LaneRows lanes;
        lanes.x = _mm_loadu_ps(scene.x.data() + s);
        lanes.y = _mm_loadu_ps(scene.y.data() + s);
        lanes.z = _mm_loadu_ps(scene.z.data() + s);
        lanes.reach = _mm_loadu_ps(scene.reach.data() + s);
        lanes.radius = _mm_loadu_ps(scene.radius.data() + s);
        lanes.groupBit = _mm_loadu_si128(reinterpret_cast<const __m128i*>(scene.groupBit.data() + s));
        lanes.size = CentreSize(lanes.x, lanes.y, lanes.z, magnitude);
        __m128i narrowBits = _mm_setzero_si128();
        __m128i keptBits = _mm_setzero_si128();
        for (uint32_t w = 0; w < slots; ++w) {
            WideBoxLanes(wide[w], lanes, narrowBits, keptBits);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(scene.bigNarrow.data() + s), narrowBits);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(scene.bigKept.data() + s), keptBits);
        for (size_t lane = s; lane < s + 4 && lane < rows; ++lane) {
            scene.leafRows[lane].bigKept = scene.bigKept[lane];
        }
    }
#else
    (void)scene;
    (void)rows;
    (void)minReach;
#endif
}

const BoxFrame* PrepareBoxFrame(BoxCollider* box)
{
    return &FrameOf(WholeShape(box));
}

void PrepareAssemblageFrames(PrimitiveAssemblage* assemblage)
{
    for (BoxPart& part : assemblage->boxParts) {
        FrameOf(Shape{&part.box, assemblage->owner, &part.offset, &part.rotation});
    }
}

void BeginDetectionPass()
{
    if (++passCounter == 0) {
        passCounter = 1;
    }
    currentPass = passCounter;
}

void EndDetectionPass()
{
    currentPass = 0;
}

void Collide(Collider* first, Collider* second)
{
    if (first == nullptr || second == nullptr) {
        return;
    }
    CollideShapes(WholeShape(first), WholeShape(second));
}

void CollideAssemblage(Collider* assemblage, Collider* other)
{
    if (assemblage == nullptr || other == nullptr || assemblage->GetShapeType() != ShapeAssemblage) {
        return;
    }
    CollideAssemblageShape(WholeShape(assemblage), WholeShape(other));
}

bool CollideSphereSphere(SphereCollider* a, SphereCollider* b)
{
    return SphereSphere(WholeShape(a), WholeShape(b));
}

bool CollideSphereBox(SphereCollider* sphere, BoxCollider* box)
{
    return SphereBox(WholeShape(sphere), WholeShape(box));
}

bool CollideBoxBox(BoxCollider* a, BoxCollider* b)
{
    return BoxBox(WholeShape(a), WholeShape(b));
}

void BoxCorners(const Vec3& h, Vec3 corners[8])
{
    int n = 0;
    for (float sx : {1.0f, -1.0f}) {
        for (float sy : {1.0f, -1.0f}) {
            for (float sz : {1.0f, -1.0f}) {
                corners[n++] = Vec3{sx * h.x, sy * h.y, sz * h.z};
            }
        }
    }
}

void PointsInBox(const Vec3* points, int count, const Vec3& h, uint8_t tag, bool leastPenetration, ContactPoint* out,
                 int& outCount)
{
    for (int n = 0; n < count; ++n) {
        const Vec3& q = points[n];
        int32_t axis = 0;
        const float depth = leastPenetration ? LeastPenetrationAxis(h, q, axis) : PlainDepth(h, q, axis);
        if (depth > 0.0f) {
            out[outCount++] = ContactPoint{q, depth, axis, tag};
        }
    }
}

static bool NearZero(float value)
{
    return value >= -0.00001f && value <= 0.00001f;
}

float LeastPenetrationAxis(const Vec3& h, const Vec3& q, int32_t& axis)
{
    const Vec3 d{h.x - std::fabs(q.x), h.y - std::fabs(q.y), h.z - std::fabs(q.z)};
    float best = 0.0f;
    if (!NearZero(d.x)) {
        axis = 1;
        best = d.x;
    }
    if (!NearZero(d.y) && best > d.y) {
        axis = 2;
        best = d.y;
    }
    if (!NearZero(d.z) && best > d.z) {
        axis = 3;
        best = d.z;
    }
    return best;
}

bool SharesComponent(const Vec3& a, const Vec3& b)
{
    const float as[3] = {a.x, a.y, a.z};
    const float bs[3] = {b.x, b.y, b.z};
    for (float x : as) {
        if (x == 0.0f) {
            continue;
        }
        for (float y : bs) {
            if (x == y) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace VornPhysics

void SetBroadPhaseCounting(bool on)
{
    VornPhysics::counting = on;
}

bool BroadPhaseCounting()
{
    return VornPhysics::counting;
}
