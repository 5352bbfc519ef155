// The optimised step checked bit for bit against a plain, slow transcription
// of the same rules: quadtree with vector copies, shape tests through the
// math types' own operations, integration and resolution term by term.
// Random scenes cover turned boxes, assemblages, ghosts, groups, far-off
// coordinates and orientations that are not unit length.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "PhysicsTestHelpers.h"
#include "physics/Detection.h"
#include "physics/ForceGenerator.h"
#include "physics/NarrowPhase.h"

using namespace VornPhysics;

namespace {

// ---------------------------------------------------------------- reference

struct RefResults {
    // Both lists keep detection order. The tests compare them with the step's lists index by
    // index, so an extra, missing or swapped entry counts as a difference even when the same pairs
    // were found.
    std::vector<Contact> contacts;
    std::vector<TriggerPair> triggers;
};

// A shape as the tests see it: whole collider or an assemblage part.
struct RefShape {
    // For a whole collider, offset and rotation stay null and the pose comes from the owner's
    // Transform. For a part, both point into the assemblage's part vectors, so a RefShape must not
    // outlive a change to those vectors. Owner is kept apart from collider because a part is
    // paired here with the assemblage's owner.
    Collider* collider = nullptr;
    GameObject* owner = nullptr;
    const Vec3* offset = nullptr;
    const Quaternion* rotation = nullptr;
};

// Divides each component instead of multiplying by 1 / s. The two can round differently in the
// last bit, and the comparisons are made on bits.
Vec3 DivideBy(const Vec3& v, float s)
{
    return Vec3{v.x / s, v.y / s, v.z / s};
}

// World pose of a shape. A part's offset is turned by the owner's matrix and then brought back to
// its own length, because an orientation that is not unit length also scales. If the matrix
// doubles lengths, an offset of (3,0,0) becomes (6,0,0), is divided to (1,0,0) and ends as (3,0,0)
// again. A zero offset skips the division.
Matrix34 RefWorld(const RefShape& shape)
{
    Matrix34 m = shape.owner->GetComponent<Transform>()->matrix;
    if (shape.offset != nullptr) {
        Vec3 r = m.rotation.MultiplyVector(*shape.offset);
        if (r.Length() > 0.0f) {
            r = DivideBy(r, r.Length()) * shape.offset->Length();
        }
        m.translation = m.translation + r;
        shape.rotation->ToMatrix().Multiply(m.rotation, m.rotation);
    }
    return m;
}

// A part's centre comes from the matrix, a whole collider's from the position. The two sources
// agree only once Transform::Update has run after a move, so matrices must be rebuilt before
// detection.
Vec3 RefCentre(const RefShape& shape)
{
    if (shape.offset != nullptr) {
        return RefWorld(shape).translation;
    }
    return shape.owner->GetComponent<Transform>()->position;
}

// Undoes p -> R p + t by using the inverse of R and the translation -(inverse of R) t. A true
// inverse is taken, since a transpose would be wrong for orientations that scale. When R cannot be
// inverted, a default Matrix34 is returned.
Matrix34 RefInverse(const Matrix34& m)
{
    Matrix34 inverse;
    if (!m.rotation.Inverse(inverse.rotation)) {
        return Matrix34{};
    }
    inverse.translation = -inverse.rotation.MultiplyVector(m.translation);
    return inverse;
}

RigidBody* RefBody(GameObject* object)
{
    return object->GetComponent<RigidBody>();
}

// Restitution is the mean of the two colliders, so 1.0 and 0.5 give 0.75. The bodies are passed
// separately from the colliders because the box test may swap them. The normal has to point from
// bodyB towards bodyA, since RefResolve pushes A along it and B against it.
void RefAppend(RefResults& out, const Collider* a, const Collider* b, float penetration, const Vec3& normal,
               const Vec3& point, RigidBody* bodyA, RigidBody* bodyB)
{
    Contact contact;
    contact.restitution = (a->restitution + b->restitution) / 2.0f;
    contact.timeStep = PhysicsSubStepTime();
    contact.penetration = penetration;
    contact.normal = normal;
    contact.point = point;
    contact.bodyA = bodyA;
    contact.bodyB = bodyB;
    out.contacts.push_back(contact);
}

// Spheres that just touch still count: radii 1 and 1 at distance 2 give a contact of penetration
// 0. With centres at x = 0 and x = 1.5 the normal is (-1,0,0), the penetration 0.5 and the point
// the midpoint of the centres, x = 0.75.
void RefSphereSphere(const RefShape& a, const RefShape& b, RefResults& out)
{
    const float ra = static_cast<SphereCollider*>(a.collider)->radius;
    const float rb = static_cast<SphereCollider*>(b.collider)->radius;
    const Vec3 d = RefCentre(a) - RefCentre(b);
    const float dist = d.Length();
    if (dist > ra + rb) {
        return;
    }
    if (a.collider->ghost || b.collider->ghost) {
        out.triggers.push_back(TriggerPair{a.owner, b.owner});
        return;
    }
    // Coincident centres leave a zero normal instead of dividing by zero. RefResolve then finds no
    // approach speed along it and moves nothing, although the contact is still recorded.
    const Vec3 normal = dist != 0.0f ? DivideBy(d, dist) : d;
    const Vec3 point = DivideBy(RefCentre(a) + RefCentre(b), 2.0f);
    RefAppend(out, a.collider, b.collider, ra + rb - dist, normal, point, RefBody(a.owner), RefBody(b.owner));
}

// Takes the sphere first whatever order the pair came in, so the trigger pair starts with the
// sphere's owner and the normal runs from the box to the sphere. The distance test works in the
// box's local space, while the point and normal are carried back to world space. If the box's
// matrix scales, the radius and penetration are therefore measured in local units.
void RefSphereBox(const RefShape& s, const RefShape& x, RefResults& out)
{
    const float r = static_cast<SphereCollider*>(s.collider)->radius;
    const Vec3 h = static_cast<BoxCollider*>(x.collider)->halfExtents;
    const Matrix34 m = RefWorld(x);
    const Vec3 centre = RefCentre(s);
    const Vec3 c = RefInverse(m).TransformPoint(centre);
    if (std::fabs(c.x) > h.x + r || std::fabs(c.y) > h.y + r || std::fabs(c.z) > h.z + r) {
        return;
    }
    // Clamping the centre to the half extents gives the nearest point of the box. With half
    // extents (5,1,0), radius 0.5 and a local centre (0,1.4,0), p is (0,1,0), the squared distance
    // 0.16 passes against 0.25, and the penetration is 0.1. A centre inside the box is its own
    // nearest point, which makes the penetration the full radius.
    Vec3 p = c;
    if (std::fabs(c.x) > h.x)
        p.x = c.x > 0.0f ? h.x : -h.x;
    if (std::fabs(c.y) > h.y)
        p.y = c.y > 0.0f ? h.y : -h.y;
    if (std::fabs(c.z) > h.z)
        p.z = c.z > 0.0f ? h.z : -h.z;
    const Vec3 v = p - c;
    if (v.LengthSquared() > r * r) {
        return;
    }
    if (s.collider->ghost || x.collider->ghost) {
        out.triggers.push_back(TriggerPair{s.owner, x.owner});
        return;
    }
    const Vec3 point = m.TransformPoint(p);
    Vec3 normal = centre - point;
    if (normal.Length() > 0.0f) {
        normal = DivideBy(normal, normal.Length());
    }
    RefAppend(out, s.collider, x.collider, r - v.Length(), normal, point, RefBody(s.owner), RefBody(x.owner));
}

// Smallest distance to a face, skipping axes whose distance lies within 0.00001 of zero, as z does
// for a flat box. With h = (2,1,0) and q = (1.5,0.2,0) the distances are 0.5, 0.8 and 0, so the
// result is axis 1 with 0.5. If x is the skipped axis, best stays 0 and a later axis can replace
// it only when negative, so the caller drops the point. The axis is written only when one is
// chosen.
float RefLeastPenetration(const Vec3& h, const Vec3& q, int32_t& axis)
{
    const float d[3] = {h.x - std::fabs(q.x), h.y - std::fabs(q.y), h.z - std::fabs(q.z)};
    float best = 0.0f;
    for (int n = 0; n < 3; ++n) {
        const bool ignored = -0.00001f <= d[n] && d[n] <= 0.00001f;
        if (!ignored && (n == 0 || best > d[n])) {
            axis = n + 1;
            best = d[n];
        }
    }
    return best;
}

// Smallest distance to a face, with ties going to the earlier axis. A box without thickness
// ignores z entirely; otherwise dz = -|q.z| would be at most 0 and rule out its points. The result
// is negative for a point outside: h = (2,1,0) and q = (1,3,0) give axis 2 with -2.
float RefPlainDepth(const Vec3& h, const Vec3& q, int32_t& axis)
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

// Keeps the points strictly inside the box, so a corner lying exactly on a face makes no contact.
// The tag tells whose corners they are: 0 for those of the first box inside the second, 1 for the
// reverse. The stored positions stay in the containing box's local space.
void RefPointsInBox(const std::vector<Vec3>& points, const Vec3& h, uint8_t tag, bool least,
                    std::vector<ContactPoint>& out)
{
    for (const Vec3& q : points) {
        int32_t axis = 0;
        const float depth = least ? RefLeastPenetration(h, q, axis) : RefPlainDepth(h, q, axis);
        if (depth > 0.0f) {
            out.push_back(ContactPoint{q, depth, axis, tag});
        }
    }
}

// Goes through world space in two transforms, because one combined matrix would round differently.
// The loop order matters too: it decides which of two equally deep points comes first. A flat box
// produces each corner twice, as sz * 0 is zero either way, so a single corner inside yields two
// points.
std::vector<Vec3> RefCornersCarried(const Vec3& h, const Matrix34& from, const Matrix34& intoInverse)
{
    std::vector<Vec3> carried;
    for (float sx : {1.0f, -1.0f}) {
        for (float sy : {1.0f, -1.0f}) {
            for (float sz : {1.0f, -1.0f}) {
                carried.push_back(intoInverse.TransformPoint(from.TransformPoint(Vec3{sx * h.x, sy * h.y, sz * h.z})));
            }
        }
    }
    return carried;
}

// Finds contacts from corners alone: each box's corners are tested inside the other, and the
// results are reduced to one contact. Boxes that cross like a plus sign, with no corner of either
// inside the other, give nothing.
void RefBoxBox(const RefShape& a, const RefShape& b, RefResults& out)
{
    const Vec3 hA = static_cast<BoxCollider*>(a.collider)->halfExtents;
    const Vec3 hB = static_cast<BoxCollider*>(b.collider)->halfExtents;
    const Matrix34 mA = RefWorld(a);
    const Matrix34 mB = RefWorld(b);
    const Matrix34 invA = RefInverse(mA);
    const Matrix34 invB = RefInverse(mB);
    // Selects the depth rule for the whole pair. Half extents (2,1,0) and (1,3,0) share the value
    // 1, on whichever axes it lies, and so use RefLeastPenetration. Zeros are left out, or two
    // flat boxes would match through z every time. The equality is exact.
    bool shares = false;
    for (float x : {hA.x, hA.y, hA.z}) {
        for (float y : {hB.x, hB.y, hB.z}) {
            shares = shares || (x != 0.0f && x == y);
        }
    }
    std::vector<ContactPoint> points;
    RefPointsInBox(RefCornersCarried(hA, mA, invB), hB, 0, shares, points);
    RefPointsInBox(RefCornersCarried(hB, mB, invA), hA, 1, shares, points);
    if (points.empty()) {
        return;
    }
    if (a.collider->ghost || b.collider->ghost) {
        out.triggers.push_back(TriggerPair{a.owner, b.owner});
        return;
    }
    // Copies the deepest point over the first, without a swap, so the old first point is lost and
    // the deepest is stored twice. Depths 0.2, 0.5, 0.3 become 0.5, 0.5, 0.3. The average below
    // uses that altered list, so a real swap here would move the contact point. Equal depths keep
    // the earlier point.
    for (const ContactPoint& point : points) {
        if (point.depth > points[0].depth) {
            points[0] = point;
        }
    }
    Vec3 sum;
    int count = 0;
    // Points with the other tag are in the other box's local space and cannot be averaged with
    // these.
    for (const ContactPoint& point : points) {
        if (point.tag == points[0].tag) {
            sum = sum + point.position;
            ++count;
        }
    }
    ContactPoint& first = points[0];
    // The averaged point gets a new depth, and possibly a new axis, from the same rule that
    // selected the points. With a single point the stored values stand.
    if (count > 1) {
        first.position = DivideBy(sum, static_cast<float>(count));
        const Vec3& h = first.tag == 1 ? hA : hB;
        first.depth =
            shares ? RefLeastPenetration(h, first.position, first.axis) : RefPlainDepth(h, first.position, first.axis);
    }
    Vec3 n;
    // Picks the face on the point's side of the box. A coordinate of exactly zero counts as the
    // negative side.
    const float sign[3] = {first.position.x > 0.0f ? 1.0f : -1.0f, first.position.y > 0.0f ? 1.0f : -1.0f,
                           first.position.z > 0.0f ? 1.0f : -1.0f};
    if (first.axis == 1)
        n.x = sign[0];
    if (first.axis == 2)
        n.y = sign[1];
    if (first.axis == 3)
        n.z = sign[2];
    // The face belongs to the box that contains the corners: tag 1 means corners of b inside a, so
    // a's matrix applies. The normal points out of that box, which is why the owner of the corners
    // becomes bodyA. Changing one of these choices without the others would make the resolution
    // pull the boxes together.
    const Matrix34& face = first.tag == 1 ? mA : mB;
    const Vec3 point = face.TransformPoint(first.position);
    Vec3 normal = face.rotation.MultiplyVector(n);
    RigidBody* bodyA = first.tag == 1 ? RefBody(b.owner) : RefBody(a.owner);
    RigidBody* bodyB = first.tag == 1 ? RefBody(a.owner) : RefBody(b.owner);
    if (normal.Length() > 0.0f) {
        normal = DivideBy(normal, normal.Length());
    }
    RefAppend(out, a.collider, b.collider, first.depth, normal, point, bodyA, bodyB);
}

// Declared early because this function and RefCollideAssemblage call each other.
void RefCollideShapes(const RefShape& first, const RefShape& second, RefResults& out);

// Tests box parts before sphere parts, and that order sets the order of the contacts. Each part
// can add its own contact or trigger pair, so one pair of objects may appear several times. The
// part is passed as the collider, so its own ghost flag and restitution are the ones read.
void RefCollideAssemblage(const RefShape& assemblage, const RefShape& other, RefResults& out)
{
    auto* compound = static_cast<PrimitiveAssemblage*>(assemblage.collider);
    for (BoxPart& part : compound->boxParts) {
        RefCollideShapes(RefShape{&part.box, assemblage.owner, &part.offset, &part.rotation}, other, out);
    }
    for (SpherePart& part : compound->sphereParts) {
        RefCollideShapes(RefShape{&part.sphere, assemblage.owner, &part.offset, &part.rotation}, other, out);
    }
}

// Assemblages are opened before the simple shapes are compared. For two of them, the first is
// opened here, then each of its parts comes back as the first shape and the second assemblage is
// opened in turn. With 2 and 3 parts that makes 6 tests, each with the second one's part in front.
void RefCollideShapes(const RefShape& first, const RefShape& second, RefResults& out)
{
    const int32_t a = first.collider->GetShapeType();
    const int32_t b = second.collider->GetShapeType();
    if (a == ShapeAssemblage) {
        RefCollideAssemblage(first, second, out);
    } else if (b == ShapeAssemblage) {
        RefCollideAssemblage(second, first, out);
    } else if (a == ShapeBox && b == ShapeBox) {
        RefBoxBox(first, second, out);
    } else if (a == ShapeBox && b == ShapeSphere) {
        RefSphereBox(second, first, out);
    } else if (a == ShapeSphere && b == ShapeBox) {
        RefSphereBox(first, second, out);
    } else if (a == ShapeSphere && b == ShapeSphere) {
        RefSphereSphere(first, second, out);
    }
}

void RefCollide(Collider* first, Collider* second, RefResults& out)
{
    RefCollideShapes(RefShape{first, first->owner}, RefShape{second, second->owner}, out);
}

struct RefEntry {
    // Four bits per tree level, one per quadrant, marking where the entry has already been placed.
    // Levels 0 to 4 use 20 of the 32 bits.
    uint32_t mask = 0;
    Collider* collider = nullptr;
};

Vec3 RefOwnerPosition(const Collider* collider)
{
    return collider->owner->GetComponent<Transform>()->position;
}

// A negative size counts as 0, and so does a NaN, because the comparison is then false.
float RefReach(const Collider* collider)
{
    return collider->broadPhaseSize > 0.0f ? collider->broadPhaseSize : 0.0f;
}

// Splits the entries into four quadrants, splits crowded ones again, and tests the pairs in the
// rest. An entry reaching over a centre line goes into several quadrants, and the masks keep such
// a pair from being tested twice. The lists keep the incoming order, so the earlier entry of a
// pair stays first all the way to the shape tests.
void RefSplit(std::vector<RefEntry>& entries, int depth, float hx, float hy, Vec3 c, RefResults& out)
{
    std::vector<RefEntry> child[4];
    for (RefEntry& entry : entries) {
        const Vec3 p = RefOwnerPosition(entry.collider);
        const float r = RefReach(entry.collider);
        if (p.x + r >= c.x) {
            if (p.y + r >= c.y) {
                // The copy is stored before the bit is set, so it carries the bits of earlier
                // quadrants but not its own. Two entries that both lie in quadrants 0 and 1 meet
                // in 0 with no common bit and are tested; in 1 both carry bit 0 and are skipped.
                // Setting the bit first would make every pair in a quadrant look already tested.
                child[0].push_back(entry);
                entry.mask |= 1u << (4 * depth + 0);
            }
            if (c.y >= p.y - r) {
                child[1].push_back(entry);
                entry.mask |= 1u << (4 * depth + 1);
            }
        }
        if (c.x >= p.x - r) {
            if (p.y + r >= c.y) {
                child[2].push_back(entry);
                entry.mask |= 1u << (4 * depth + 2);
            }
            if (c.y >= p.y - r) {
                child[3].push_back(entry);
                entry.mask |= 1u << (4 * depth + 3);
            }
        }
    }
    // hx and hy are half the node's size, so child centres lie half of that away. A root centred
    // on 0 with hx = 8 has children at -4 and 4, whose own children lie 2 from those centres.
    const Vec3 centres[4] = {Vec3{c.x + hx / 2.0f, c.y + hy / 2.0f, 0.0f}, Vec3{c.x + hx / 2.0f, c.y - hy / 2.0f, 0.0f},
                             Vec3{c.x - hx / 2.0f, c.y + hy / 2.0f, 0.0f},
                             Vec3{c.x - hx / 2.0f, c.y - hy / 2.0f, 0.0f}};
    const uint8_t* table = CollisionGroupMatrix();
    for (int k = 0; k < 4; ++k) {
        std::vector<RefEntry>& list = child[k];
        // Nine entries are compared directly, in 36 pairs; ten are split again until level 4. At
        // that level a list of whatever length is compared pair by pair.
        if (list.size() >= 10 && depth < 4) {
            RefSplit(list, depth + 1, hx / 2.0f, hy / 2.0f, centres[k], out);
            continue;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            for (size_t j = i + 1; j < list.size(); ++j) {
                Collider* ci = list[i].collider;
                Collider* cj = list[j].collider;
                const Vec3 pi = RefOwnerPosition(ci);
                const Vec3 pj = RefOwnerPosition(cj);
                const float s = RefReach(ci) + RefReach(cj);
                // A pair is dropped when an earlier quadrant held both, when the group table has 0
                // for it, or when the centres are further apart on some axis than the summed
                // reaches. The table has 15 columns and the first entry selects the row, so groups
                // 1 and 3 read index 18. Distances equal to the sum go on to the shape test.
                if ((list[i].mask & list[j].mask) != 0 ||
                    table[ClampCollisionGroup(ci->collisionGroup) * 15 + ClampCollisionGroup(cj->collisionGroup)] ==
                        0 ||
                    std::fabs(pi.x - pj.x) > s || std::fabs(pi.y - pj.y) > s || std::fabs(pi.z - pj.z) > s) {
                    continue;
                }
                RefCollide(ci, cj, out);
            }
        }
    }
}

// Boxes, then spheres, then assemblages: this sequence decides which collider of a pair comes
// first and in what order contacts are found. It changes no object, so it can run on the same
// world straight after the real detection.
RefResults RefDetect()
{
    std::vector<RefEntry> entries;
    for (Collider* collider : BoxColliderList())
        entries.push_back(RefEntry{0, collider});
    for (Collider* collider : SphereColliderList())
        entries.push_back(RefEntry{0, collider});
    for (Collider* collider : AssemblageList())
        entries.push_back(RefEntry{0, collider});
    // The bounds start from 0, so the root box includes the origin. Positions with x from 3 to 9
    // give a range of 0 to 9, hence centre 4.5 and half size 4.5. Positions count but sizes do
    // not, and listed objects without colliders widen the box as well.
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    for (GameObject* object : GetObjectManager().GetObjects()) {
        const Vec3 p = object->GetComponent<Transform>()->position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    RefResults out;
    RefSplit(entries, 0, (maxX - minX) / 2.0f, (maxY - minY) / 2.0f,
             Vec3{(minX + maxX) / 2.0f, (minY + maxY) / 2.0f, 0.0f}, out);
    return out;
}

// The order of the terms is part of the rule. The position moves with the velocity from before
// this sub-step's forces, and damping comes after both forces and acceleration. With velocity 2,
// acceleration -20 and h = 0.01, the position moves 0.02 and the velocity becomes 1.8 times the
// damping.
void RefIntegrate(RigidBody& body)
{
    Transform& t = *body.owner->GetComponent<Transform>();
    const float h = PhysicsSubStepTime();
    for (size_t n = 0; n < body.generators.size(); ++n) {
        body.generators[n]->UpdateForce(&body);
    }
    t.position = t.position + body.velocity * h;
    // The force is applied without the time step, unlike the acceleration two lines below. It is
    // cleared at once, so it has to be added again for each sub-step.
    body.velocity = body.velocity + body.forceTotal * body.inverseMass;
    body.forceTotal = Vec3{};
    body.velocity = body.velocity + body.acceleration * h;
    body.velocity = body.velocity * body.damping;
    if (!body.rotationLocked_) {
        const Vec3 w = body.angularVelocity * h;
        const Quaternion q = t.orientation;
        // (0, w) ⊗ q, the Hamilton product with its terms in glm's order.
        const Quaternion p{
            0.0f * q.r - w.x * q.i - w.y * q.j - w.z * q.k, 0.0f * q.i + w.x * q.r + w.y * q.k - w.z * q.j,
            0.0f * q.j + w.y * q.r + w.z * q.i - w.x * q.k, 0.0f * q.k + w.z * q.r + w.x * q.j - w.y * q.i};
        // Adds half of the product to the orientation. Starting from (1,0,0,0) with w.z = 0.02
        // this gives (1,0,0,0.01), slightly longer than 1, which the normalisation below corrects.
        t.orientation = Quaternion{q.r + 0.5f * p.r, q.i + 0.5f * p.i, q.j + 0.5f * p.j, q.k + 0.5f * p.k};
        // Uses the world inertia stored at the end of the previous sub-step, since it is renewed
        // at the end of this function. Like the force, the torque is applied without the time
        // step.
        body.angularVelocity = body.angularVelocity + body.worldInverseInertia.MultiplyVector(body.torque);
        body.angularVelocity = body.angularVelocity * body.damping;
        Quaternion& o = t.orientation;
        const float sum = o.r * o.r + o.i * o.i + o.j * o.j + o.k * o.k;
        // An orientation of zero length cannot be scaled to 1, so it is replaced by the default
        // one. Locked bodies do not come through here and keep whatever length their orientation
        // has.
        if (sum == 0.0f) {
            o = Quaternion{};
        } else {
            const float s = 1.0f / std::sqrt(sum);
            o = Quaternion{o.r * s, o.i * s, o.j * s, o.k * s};
        }
    } else {
        body.angularVelocity = Vec3{};
    }
    body.torque = Vec3{};
    // The matrix still holds the orientation from before this sub-step's turn, because
    // RefPhysicsStep rebuilds matrices after integrating. Rebuilding it earlier would give
    // different inertia values.
    body.localInverseInertia.Multiply(t.matrix.rotation, body.worldInverseInertia);
}

Vec3 RefPosition(const RigidBody* body)
{
    return body->owner->GetComponent<Transform>()->position;
}

// A missing body on either side has no velocity and never moves.
void RefResolve(Contact& c)
{
    RigidBody* A = c.bodyA;
    RigidBody* B = c.bodyB;
    // Bodies that cannot be moved contribute 0. If both sides do, there is nothing to share out
    // and the contact has no effect, which also avoids the division by zero below. Written as a
    // negation, the test stops on a NaN total too.
    const float total = (A != nullptr ? A->inverseMass : 0.0f) + (B != nullptr ? B->inverseMass : 0.0f);
    if (!(total > 0.0f)) {
        return;
    }
    Vec3 rel;
    if (A != nullptr) {
        rel = A->velocity + A->angularVelocity.Cross(c.point - RefPosition(A));
    }
    if (B != nullptr) {
        rel = rel - B->velocity - B->angularVelocity.Cross(c.point - RefPosition(B));
    }
    // The normal points from B to A, so a negative value means that the two are approaching.
    const float s = rel.Dot(c.normal);
    // "Stop when s >= 0" and "stop when the penetration is <= 0": a NaN goes on.
    if (!(s >= 0.0f)) {
        // Take unit masses, restitution 1, A moving at 2 towards a resting B, and normal (-1,0,0).
        // Then s = -2, total = 2 and j = (2 + 2) / 2 = 2, so A stops and B leaves at 2. Rotation
        // adds nothing to the divisor, although it does contribute to s.
        const float j = (-c.restitution * s - s) / total;
        const Vec3 J = c.normal * j;
        if (A != nullptr)
            A->velocity = A->velocity + J * A->inverseMass;
        if (B != nullptr)
            B->velocity = B->velocity - J * B->inverseMass;
        // One eighth of the impulse goes into spin, while the full impulse has already gone into
        // the linear velocity.
        const Vec3 J8 = J * 0.125f;
        if (A != nullptr) {
            const Vec3 rA = c.point - RefPosition(A);
            A->angularVelocity = A->angularVelocity + A->GetWorldInertiaTensor().MultiplyVector(rA.Cross(J8));
        }
        if (B != nullptr) {
            // B receives the opposite impulse. Reversing the arm gives the same cross product as
            // negating the impulse, so J8 is used unchanged.
            const Vec3 toB = RefPosition(B) - c.point;
            B->angularVelocity = B->angularVelocity + B->GetWorldInertiaTensor().MultiplyVector(toB.Cross(J8));
        }
    }
    // The overlap is removed even when the bodies are already separating. Each side moves by its
    // share of the inverse mass: penetration 0.4 with inverse masses 1 and 3 gives k = 0.1, so A
    // moves 0.1 and B moves 0.3 the other way.
    if (!(c.penetration <= 0.0f)) {
        const float k = c.penetration / total;
        if (A != nullptr) {
            Transform& a = *A->owner->GetComponent<Transform>();
            a.position = a.position + c.normal * k * A->inverseMass;
        }
        if (B != nullptr) {
            Transform& b = *B->owner->GetComponent<Transform>();
            b.position = b.position - c.normal * k * B->inverseMass;
        }
    }
}

// One sub-step of a scene without handlers; returns what it detected.
RefResults RefPhysicsStep()
{
    // Every body is integrated before a matrix is rebuilt, and every matrix is rebuilt before
    // detection, because the shape tests read matrices as well as positions.
    for (GameObject* object : GetObjectManager().GetObjects()) {
        if (RigidBody* body = object->GetComponent<RigidBody>()) {
            RefIntegrate(*body);
        }
    }
    for (GameObject* object : GetObjectManager().GetObjects()) {
        object->GetComponent<Transform>()->Update(0.0f);
    }
    RefResults found = RefDetect();
    // Contacts are resolved one after another in detection order. A later contact sees the
    // velocities and positions left by earlier ones, but keeps the point, normal and penetration
    // recorded at detection. RefResolve does not write to the contact, so the returned list is
    // what was detected.
    for (Contact& contact : found.contacts) {
        RefResolve(contact);
    }
    // Resolution moved positions, so the matrices are rebuilt again. Without this the saved
    // matrices would differ, and the next sub-step would compute inertia from the wrong ones.
    for (GameObject* object : GetObjectManager().GetObjects()) {
        object->GetComponent<Transform>()->Update(0.0f);
    }
    return found;
}

// ---------------------------------------------------------------- scenes

// Bit-level equality, so -0 and 0 or two NaNs are told apart as stored.
bool Same(float a, float b)
{
    // The memory comparison separates 0 from -0, which == would treat as equal. The second half
    // accepts two NaNs whatever their bits.
    return std::memcmp(&a, &b, sizeof(float)) == 0 || (std::isnan(a) && std::isnan(b));
}

bool Same(const Vec3& a, const Vec3& b)
{
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

bool Same(const Matrix33& a, const Matrix33& b)
{
    for (int n = 0; n < 9; ++n) {
        if (!Same(a.m[n], b.m[n])) {
            return false;
        }
    }
    return true;
}

void ExpectSameContacts(const std::vector<Contact>& actual, const std::vector<Contact>& expected,
                        const std::string& where)
{
    // A size mismatch ends this helper, which keeps the loop within the shorter list. It does not
    // end the caller, which goes on with its other comparisons.
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (size_t n = 0; n < actual.size(); ++n) {
        const Contact& a = actual[n];
        const Contact& e = expected[n];
        EXPECT_TRUE(Same(a.restitution, e.restitution)) << where << " contact " << n;
        EXPECT_TRUE(Same(a.timeStep, e.timeStep)) << where << " contact " << n;
        EXPECT_TRUE(Same(a.penetration, e.penetration))
            << where << " contact " << n << ": " << a.penetration << " vs " << e.penetration;
        EXPECT_TRUE(Same(a.normal, e.normal)) << where << " contact " << n;
        EXPECT_TRUE(Same(a.point, e.point)) << where << " contact " << n;
        EXPECT_EQ(a.bodyA, e.bodyA) << where << " contact " << n;
        EXPECT_EQ(a.bodyB, e.bodyB) << where << " contact " << n;
    }
}

void ExpectSameTriggers(const std::vector<TriggerPair>& actual, const std::vector<TriggerPair>& expected,
                        const std::string& where)
{
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (size_t n = 0; n < actual.size(); ++n) {
        EXPECT_EQ(actual[n].self, expected[n].self) << where << " trigger " << n;
        EXPECT_EQ(actual[n].other, expected[n].other) << where << " trigger " << n;
    }
}

// Builds a scene from a seed. All values come from one engine, so adding, removing or moving a
// draw changes everything generated after it.
class SceneMaker {
public:
    explicit SceneMaker(uint32_t seed) : engine_(seed) {}

    float Uniform(float low, float high)
    {
        // The top 24 bits fit a float exactly, so unit runs from 0 up to but not including 1. An
        // engine value of 2147483648 gives 8388608 / 16777216 = 0.5, which Uniform(-4, 4) turns
        // into 0. Doing the arithmetic here avoids depending on how a standard library implements
        // its distributions.
        const float unit = static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
        return low + (high - low) * unit;
    }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

    // count colliders around base within spread; odd orientations when asked.
    void Fill(int count, const Vec3& base, float spread, bool oddOrientations)
    {
        for (int n = 0; n < count; ++n) {
            GameObject* object = GetObjectManager().GetObject(GetObjectManager().CreateObject());
            if (Chance(0.06f)) {
                // A long wall with no body: that side of its contacts is missing.
                BoxCollider* wall = object->AddComponent(MakeBoxCollider(Vec3{Uniform(4.0f, 20.0f), 1.0f, 0.0f}, 1.0f));
                wall->SetCollisionGroup(Chance(0.5f) ? 0 : 1);
                Transform* transform = object->GetComponent<Transform>();
                transform->position = Vec3{base.x + Uniform(-spread, spread), base.y + Uniform(-spread, spread), 0.0f};
                // The quaternion takes half the turning angle, so 0.5 here turns the wall by 1
                // radian about z.
                const float half = Uniform(-1.6f, 1.6f);
                transform->orientation = Quaternion{std::cos(half), 0.0f, 0.0f, std::sin(half)};
                transform->Update(0.0f);
                continue;
            }
            const float pick = Uniform(0.0f, 1.0f);
            const AttachShape shape = pick < 0.45f ? AttachSphere : (pick < 0.85f ? AttachBox : AttachAssemblage);
            // Braces evaluate their values from left to right, so these draws have a fixed order.
            const Vec3 position{base.x + Uniform(-spread, spread), base.y + Uniform(-spread, spread),
                                Chance(0.15f) ? Uniform(-0.5f, 0.5f) : 0.0f};
            const Vec3 scale = shape == AttachSphere ? Vec3{Uniform(0.2f, 3.0f), 1.0f, 0.0f}
                                                     : Vec3{Uniform(0.4f, 6.0f), Uniform(0.4f, 6.0f), 0.0f};
            const Vec3 velocity{Uniform(-30.0f, 30.0f), Uniform(-30.0f, 30.0f), 0.0f};
            // Mass 0 makes an immovable body, so the scenes also mix movable and fixed sides.
            const float mass = Chance(0.15f) ? 0.0f : Uniform(0.2f, 5.0f);
            const Vec3 spin{0.0f, 0.0f, Chance(0.5f) ? Uniform(-20.0f, 20.0f) : 0.0f};
            // Drawn last to first, the order the seeded worlds were made in.
            const bool locked = Chance(0.3f);
            const Vec3 acceleration{0.0f, Chance(0.3f) ? -9.0f : 0.0f, 0.0f};
            const float angle = Uniform(-3.2f, 3.2f);
            const float restitution = Uniform(0.0f, 1.5f);
            AttachPhysics(object, PhysicsDef{shape, restitution, scale, position, angle, velocity, acceleration, mass,
                                             locked, spin});
            if (shape == AttachAssemblage) {
                auto* compound = object->GetComponent<PrimitiveAssemblage>();
                // Truncation makes this 1, 2 or 3 parts.
                const int parts = 1 + static_cast<int>(Uniform(0.0f, 2.99f));
                for (int p = 0; p < parts; ++p) {
                    compound->AddBoxPart(Vec3{Uniform(0.5f, 4.0f), Uniform(0.5f, 4.0f), 0.0f},
                                         Vec3{Uniform(-4.0f, 4.0f), Uniform(-4.0f, 4.0f), 0.0f},
                                         Uniform(-180.0f, 180.0f));
                    // Contacts read the restitution of the part that touched, so parts of one
                    // object can bounce differently.
                    compound->boxParts.back().box.restitution = Uniform(0.0f, 1.0f);
                }
            }
            Collider* collider = GetCollider(object);
            collider->ghost = Chance(0.1f);
            collider->SetCollisionGroup(Chance(0.3f) ? 0 : static_cast<int32_t>(Uniform(1.0f, 3.99f)));
            Transform* transform = object->GetComponent<Transform>();
            // The chance is drawn only for scenes that ask for odd orientations, so changing that
            // flag also changes the rest of the scene for the same seed.
            if (oddOrientations && Chance(0.4f)) {
                // Not unit length: the matrix then scales as well as turns.
                transform->orientation =
                    Quaternion{Uniform(-1.5f, 1.5f), Uniform(-0.3f, 0.3f), Uniform(-0.3f, 0.3f), Uniform(-1.5f, 1.5f)};
                // Integration normalises the orientation of unlocked bodies, which would remove
                // the scaling after one sub-step. Locking the rotation keeps it for the whole run.
                object->GetComponent<RigidBody>()->rotationLocked_ = true;
            }
            transform->Update(0.0f);
        }
    }

private:
    std::mt19937 engine_;
};

struct SceneCase {
    uint32_t seed;
    int count;
    // Far from the origin floats become coarse: neighbouring values are 1/64 apart near 250000 and
    // 4 apart near 4.0e7. Such bases make rounding differences between the two versions likely to
    // show.
    Vec3 base;
    float spread;
    bool odd;
    bool arena = false;   // walls round slow spheres and boxes instead
    bool pieces = false;  // the arena's walls in pieces of many lengths
};

const SceneCase sceneCases[] = {
    {1, 8, {0, 0, 0}, 4.0f, false},
    {2, 40, {0, 0, 0}, 10.0f, false},
    {3, 120, {0, 0, 0}, 25.0f, false},
    {4, 300, {0, 0, 0}, 30.0f, false},
    {5, 120, {0, 0, 0}, 6.0f, false},  // crowded: the tree goes to its full depth
    {6, 80, {0, 0, 0}, 15.0f, true},
    {7, 80, {3000.0f, -2000.0f, 0}, 15.0f, false},
    {8, 80, {250000.0f, 0, 0}, 15.0f, false},
    {9, 80, {1.0e6f, 1.0e6f, 0}, 20.0f, true},
    {10, 60, {4.0e7f, -3.0e7f, 0}, 40.0f, false},
    {11, 700, {0, 0, 0}, 45.0f, false},        // deep tree, many leaves
    {12, 400, {0, 0, 0}, 20.0f, false, true},  // walls met in most leaves
    {13, 1000, {0, 0, 0}, 38.0f, false, true},
};

// Each side of the arena as a run of overlapping pieces of random length,
// some turned a little, and a few loose pieces inside: some reach across
// much of the tree and some only a few leaves, so leaves hold differing
// numbers of wall pieces at differing places in their lists.
void FillWallPieces(const SceneCase& c)
{
    // A seed of its own keeps the wall draws separate from those FillArena makes for the moving
    // bodies.
    std::mt19937 engine(c.seed + 1000u);
    const auto uniform = [&engine](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(engine);
    };
    const float s = c.spread;
    const auto addPiece = [&](float x, float y, float width, float height, float angle) {
        GameObject* object = GetObjectManager().GetObject(GetObjectManager().CreateObject());
        object->AddComponent(MakeBoxCollider(Vec3{width, height, 0.0f}, 1.0f))
            ->SetCollisionGroup(uniform(0.0f, 1.0f) < 0.7f ? 0 : 1);
        Transform* transform = object->GetComponent<Transform>();
        transform->position = Vec3{c.base.x + x, c.base.y + y, 0.0f};
        transform->orientation = Quaternion{std::cos(angle), 0.0f, 0.0f, std::sin(angle)};
        transform->Update(0.0f);
    };
    for (int side = 0; side < 4; ++side) {
        for (float along = -s; along < s;) {
            // The cap lets a side run at most 0.5 past its end: with s = 12 and along = 11 the
            // longest piece is 1.5. It also stays above 0.5 while along < s, so the loop moves
            // forward each time. Pieces are built 0.5 longer than this step, which makes
            // neighbours overlap.
            const float length = std::min(uniform(1.0f, 1.4f * s), s - along + 0.5f);
            const float middle = along + length / 2.0f;
            const float angle = uniform(0.0f, 1.0f) < 0.2f ? uniform(-0.04f, 0.04f) : 0.0f;
            // Sides 0 and 1 run along x at the top and bottom, 2 and 3 along y at the right and
            // left.
            const float across = side % 2 == 0 ? s : -s;
            if (side < 2) {
                addPiece(middle, across, length + 0.5f, 1.0f, angle);
            } else {
                addPiece(across, middle, 1.0f, length + 0.5f, angle);
            }
            along += length;
        }
    }
    for (int n = 0; n < 3; ++n) {
        addPiece(uniform(-s / 2, s / 2), uniform(-s / 2, s / 2), uniform(0.5f, s), 1.0f, uniform(-1.6f, 1.6f));
    }
}

// Four long walls without bodies (group 0 or 1, one turned a little), each
// reaching across most of the tree.
void FillFourWalls(const SceneCase& c)
{
    const float s = c.spread;
    const struct {
        float x, y, width, height, angle;
        int32_t group;
    } walls[] = {{0, s, 2 * s, 1, 0, 0}, {0, -s, 2 * s, 1, 0, 0}, {s, 0, 1, 2 * s, 0, 1}, {-s, 0, 1, 2 * s, 0.05f, 0}};
    for (const auto& wall : walls) {
        GameObject* object = GetObjectManager().GetObject(GetObjectManager().CreateObject());
        object->AddComponent(MakeBoxCollider(Vec3{wall.width, wall.height, 0.0f}, 1.0f))->SetCollisionGroup(wall.group);
        Transform* transform = object->GetComponent<Transform>();
        transform->position = Vec3{c.base.x + wall.x, c.base.y + wall.y, 0.0f};
        transform->orientation = Quaternion{std::cos(wall.angle), 0.0f, 0.0f, std::sin(wall.angle)};
        transform->Update(0.0f);
    }
}

// An arena: walls round slow spheres and a few boxes, some turned, some
// ghosts, in mixed groups.
void FillArena(const SceneCase& c)
{
    if (c.pieces) {
        FillWallPieces(c);
    } else {
        FillFourWalls(c);
    }
    const float s = c.spread;
    std::mt19937 engine(c.seed);
    const auto uniform = [&engine](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(engine);
    };
    // Among wall pieces, fast enough to meet many of them in a run.
    const float speed = c.pieces ? 30.0f : 5.0f;
    for (int n = 0; n < c.count; ++n) {
        const bool box = uniform(0.0f, 1.0f) < 0.15f;
        const Vec3 position{c.base.x + uniform(-s + 1.5f, s - 1.5f), c.base.y + uniform(-s + 1.5f, s - 1.5f), 0.0f};
        const Vec3 scale =
            box ? Vec3{uniform(0.5f, 2.0f), uniform(0.5f, 2.0f), 0.0f} : Vec3{uniform(0.3f, 0.8f), 1.0f, 0.0f};
        const Vec3 velocity{uniform(-speed, speed), uniform(-speed, speed), 0.0f};
        GameObject* object = GetObjectManager().GetObject(GetObjectManager().CreateObject());
        // Spheres are locked, so they slide without turning, while boxes can be set spinning by
        // contacts.
        AttachPhysics(object, PhysicsDef{box ? AttachBox : AttachSphere, 1.0f, scale, position,
                                         box ? uniform(-3.2f, 3.2f) : 0.0f, velocity, Vec3{}, 1.0f, !box, Vec3{}});
        Collider* collider = GetCollider(object);
        collider->ghost = uniform(0.0f, 1.0f) < 0.05f;
        collider->SetCollisionGroup(static_cast<int32_t>(uniform(0.0f, 3.99f)));
    }
}

// Clearing first destroys the previous scene's objects, so object pointers from an earlier case
// must not be used after this call.
void FillScene(const SceneCase& c)
{
    ClearPhysicsObjects();
    if (c.arena) {
        FillArena(c);
        return;
    }
    SceneMaker maker(c.seed);
    maker.Fill(c.count, c.base, c.spread, c.odd);
}

std::string Where(const SceneCase& c, int step)
{
    return "seed " + std::to_string(c.seed) + " step " + std::to_string(step);
}

// Detection leaves the objects as they are, so both versions can read the same scene without a
// restore in between. The step's lists are copied before the reference runs.
void ExpectDetectionMatches()
{
    for (const SceneCase& c : sceneCases) {
        FillScene(c);
        DetectCollisions();
        const std::vector<Contact> contacts = ContactList();
        const std::vector<TriggerPair> triggers = TriggerPairList();
        const RefResults expected = RefDetect();
        ExpectSameContacts(contacts, expected.contacts, Where(c, 0));
        ExpectSameTriggers(triggers, expected.triggers, Where(c, 0));
    }
}

}  // namespace

// Detection over random scenes gives the same contacts and trigger pairs, in
// the same order and bit for bit, as the plain transcription.
TEST_F(PhysicsTest, DetectionMatchesPlainTranscription)
{
    ExpectDetectionMatches();
}

namespace {

// What a sub-step changes in one object; body fields stay zero without a body.
struct Saved {
    Vec3 position;
    Quaternion orientation;
    Matrix34 matrix;
    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 torque;
    Vec3 forceTotal;
    Matrix33 worldInverseInertia;
};

// Takes the values that one sub-step can change. Mass, damping, acceleration and similar settings
// stay out, because the step reads them without writing them.
Saved Capture(GameObject* object)
{
    const Transform* pose = object->GetComponent<Transform>();
    Saved saved{pose->position, pose->orientation, pose->matrix, {}, {}, {}, {}, {}};
    if (const RigidBody* body = object->GetComponent<RigidBody>()) {
        saved.velocity = body->velocity;
        saved.angularVelocity = body->angularVelocity;
        saved.torque = body->torque;
        saved.forceTotal = body->forceTotal;
        saved.worldInverseInertia = body->worldInverseInertia;
    }
    return saved;
}

// The matrix and the world inertia have to go back along with the pose. Integration reads both
// before renewing them, so restoring just position and velocity would start the second run from a
// different state.
void Restore(GameObject* object, const Saved& saved)
{
    Transform* pose = object->GetComponent<Transform>();
    pose->position = saved.position;
    pose->orientation = saved.orientation;
    pose->matrix = saved.matrix;
    if (RigidBody* body = object->GetComponent<RigidBody>()) {
        body->velocity = saved.velocity;
        body->angularVelocity = saved.angularVelocity;
        body->torque = saved.torque;
        body->forceTotal = saved.forceTotal;
        body->worldInverseInertia = saved.worldInverseInertia;
    }
}

bool SameState(const Saved& a, const Saved& b)
{
    return Same(a.position, b.position) && Same(a.velocity, b.velocity) && Same(a.angularVelocity, b.angularVelocity) &&
           Same(a.torque, b.torque) && Same(a.forceTotal, b.forceTotal) && Same(a.orientation.r, b.orientation.r) &&
           Same(a.orientation.i, b.orientation.i) && Same(a.orientation.j, b.orientation.j) &&
           Same(a.orientation.k, b.orientation.k) && Same(a.matrix.rotation, b.matrix.rotation) &&
           Same(a.matrix.translation, b.matrix.translation) && Same(a.worldInverseInertia, b.worldInverseInertia);
}

template <size_t Count>
void ExpectSubStepsMatch(const SceneCase (&cases)[Count], int steps)
{
    // Each sub-step runs twice from the same start: first the real step, then, after a restore,
    // the reference. The reference's result stays in place as the start of the next step.
    // Comparing after each step shows where a difference first appears, before it spreads.
    for (const SceneCase& c : cases) {
        FillScene(c);
        const std::vector<GameObject*> objects = GetObjectManager().GetObjects();
        for (int step = 0; step < steps; ++step) {
            std::vector<Saved> before;
            for (GameObject* object : objects) {
                before.push_back(Capture(object));
            }
            PhysicsStep();
            const std::vector<Contact> contacts = ContactList();
            const std::vector<TriggerPair> triggers = TriggerPairList();
            std::vector<Saved> optimised;
            for (size_t n = 0; n < objects.size(); ++n) {
                optimised.push_back(Capture(objects[n]));
                Restore(objects[n], before[n]);
            }
            const RefResults expected = RefPhysicsStep();
            ExpectSameContacts(contacts, expected.contacts, Where(c, step));
            ExpectSameTriggers(triggers, expected.triggers, Where(c, step));
            int differing = 0;
            for (size_t n = 0; n < objects.size(); ++n) {
                differing += SameState(Capture(objects[n]), optimised[n]) ? 0 : 1;
            }
            // Stops the helper at the first differing step, since later steps would start from a
            // state the two versions do not share. The remaining scenes are then not run.
            ASSERT_EQ(differing, 0) << Where(c, step);
        }
    }
}

}  // namespace

// Whole sub-steps, fifteen of them: integration, detection and resolution in
// order. Chaotic scenes turn any one-bit difference into a visible one.
TEST_F(PhysicsTest, SubStepsMatchPlainTranscription)
{
    ExpectSubStepsMatch(sceneCases, 15);
}

// The same with the wide boxes' pair bits worked out four lanes at a time,
// as on processors without eight-lane support.
TEST_F(PhysicsTest, FourLaneSubStepsMatchPlainTranscription)
{
    AllowEightLanes(false);
    ExpectSubStepsMatch(sceneCases, 15);
    // The switch outlasts this test, so it is turned back on for the tests that follow. A failed
    // ASSERT inside the helper returns only from the helper, so this line is still reached.
    AllowEightLanes(true);
}

// Arenas keep their root box, so the tree found at one step is carried into
// the next and mended where entries moved: over many steps nodes fill past
// the split rule and empty below it again.
TEST_F(PhysicsTest, LongArenaRunsMatchPlainTranscription)
{
    const SceneCase arenas[] = {
        {21, 150, {0, 0, 0}, 9.0f, false, true},  // leaves near the split rule
        {22, 400, {0, 0, 0}, 16.0f, false, true},
        {23, 250, {500.0f, -300.0f, 0}, 24.0f, false, true},
    };
    // 150 sub-steps are ten frames of fifteen, which gives bodies time to drift between leaves.
    ExpectSubStepsMatch(arenas, 150);
}

// The same with walls in pieces: leaves hold differing numbers of them, so a
// leaf's lanes never match the last leaf's by chance.
TEST_F(PhysicsTest, PiecedWallArenaRunsMatchPlainTranscription)
{
    const SceneCase arenas[] = {
        {31, 200, {0, 0, 0}, 12.0f, false, true, true},
        {32, 500, {0, 0, 0}, 20.0f, false, true, true},
        {33, 300, {-400.0f, 700.0f, 0}, 28.0f, false, true, true},
    };
    ExpectSubStepsMatch(arenas, 150);
    AllowEightLanes(false);
    ExpectSubStepsMatch(arenas, 40);
    AllowEightLanes(true);
}

// A frame's run of sub-steps, whose closing rebuilds are folded into the
// next step's walk, ends where fifteen single steps end, with the same
// last contacts and trigger pairs.
TEST_F(PhysicsTest, RunOfSubStepsMatchesSingleSteps)
{
    for (const SceneCase& c : sceneCases) {
        FillScene(c);
        const std::vector<GameObject*> objects = GetObjectManager().GetObjects();
        std::vector<Saved> start;
        for (GameObject* object : objects) {
            start.push_back(Capture(object));
        }
        for (int step = 0; step < 15; ++step) {
            PhysicsStep();
        }
        // These lists hold the last of the fifteen steps, which is what the run below is compared
        // with.
        const std::vector<Contact> contacts = ContactList();
        const std::vector<TriggerPair> triggers = TriggerPairList();
        std::vector<Saved> single;
        for (size_t n = 0; n < objects.size(); ++n) {
            single.push_back(Capture(objects[n]));
            Restore(objects[n], start[n]);
        }
        // Starts from the restored state and makes the same fifteen sub-steps in one call. The
        // saved state includes the matrices, so a run that left out its final rebuild would be
        // caught here.
        PhysicsSteps(15);
        ExpectSameContacts(ContactList(), contacts, Where(c, 15));
        ExpectSameTriggers(TriggerPairList(), triggers, Where(c, 15));
        int differing = 0;
        for (size_t n = 0; n < objects.size(); ++n) {
            differing += SameState(Capture(objects[n]), single[n]) ? 0 : 1;
        }
        // Does not stop at a failure: each scene is filled afresh, so the next one can still be
        // checked.
        EXPECT_EQ(differing, 0) << Where(c, 15);
    }
}
