// Box and sphere colliders, their global lists, saving, and the group table.
#include "physics/Collider.h"

#include <algorithm>

#include "core/Serializer.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"

namespace VornPhysics {

// Builds, copies, loads and lists box and sphere colliders, and holds the table of groups that
// collide. A collider constructed with enterList puts itself in its kind's list, from which the
// broad phase takes its rows, and its destructor takes it out again. The listed flag records that
// membership. Copies keep the source's owner but stay out of the lists, so the broad phase does
// not meet them there. Loading reads the fields first and then clamps them to usable ranges.
Collider::Collider(const Collider& other)
    : Component(other.GetType()),
      broadPhaseSize(other.broadPhaseSize),
      shapeType(other.shapeType),
      restitution(other.restitution),
      ghost(other.ghost),
      hasOffset(other.hasOffset),
      collisionGroup(other.collisionGroup)
{
    owner = other.owner;
}

void Collider::SetCollisionGroup(int32_t group)
{
    collisionGroup = ClampCollisionGroup(group);
}

// Called by the box and the sphere right after they open their group, so these fields come before
// the shape's own.
void Collider::DescribeCommonFields(FieldList& fields)
{
    fields.Float("size", &broadPhaseSize).Label("broad phase size").ReadOnly();
    fields.Int("type", &shapeType).SavedOnly();
    fields.Float("restitution", &restitution);
    fields.Bool("ghost", &ghost).Label("isGhost");
    // Groups outside 0..14 are clamped wherever they are used.
    fields.Unsigned("collision group", reinterpret_cast<uint32_t*>(&collisionGroup));
}

void Collider::ClampCommonFields()
{
    // A broken file must not give a negative reach or a group outside the table.
    broadPhaseSize = std::max(broadPhaseSize, 0.0f);
    // DescribeFields hands out the field's address, so a value written through it bypasses
    // SetCollisionGroup and has to be clamped here.
    collisionGroup = ClampCollisionGroup(collisionGroup);
}

// Erasing keeps the order of the remaining colliders, which is also the order of the broad phase's
// rows. It shifts later entries down, so a loop over the list must not destroy its colliders
// without allowing for that. An item not in the list changes nothing.
template <typename T>
static void RemoveFirst(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

// The list is created at the first call, so a collider built during static initialisation still
// finds it ready. It holds plain pointers and does not own the colliders.
std::vector<BoxCollider*>& BoxColliderList()
{
    static std::vector<BoxCollider*> list;
    return list;
}

std::vector<SphereCollider*>& SphereColliderList()
{
    static std::vector<SphereCollider*> list;
    return list;
}

std::vector<PrimitiveAssemblage*>& AssemblageList()
{
    static std::vector<PrimitiveAssemblage*> list;
    return list;
}

// ---- Box

BoxCollider::BoxCollider(bool enterList) : Collider(ComponentType::BoxCollider)
{
    listed = enterList;
    shapeType = ShapeBox;
    restitution = 1.0f;
    collisionGroup = 1;
    if (listed) {
        BoxColliderList().push_back(this);
    }
}

// The frame starts empty instead of being copied, because it is data prepared for one particular
// box. With listed false, the copy's destructor leaves the list alone.
BoxCollider::BoxCollider(const BoxCollider& other) : Collider(other), halfExtents(other.halfExtents)
{
    frame = BoxFrame{};
    listed = false;
}

// Without this the list would keep a pointer to a deleted box, and the next broad phase pass would
// read it.
BoxCollider::~BoxCollider()
{
    LeaveColliderList();
}

// Clearing the flag makes a second call do nothing, so a box can leave early and still be
// destroyed normally.
void BoxCollider::LeaveColliderList()
{
    if (listed) {
        RemoveFirst(BoxColliderList(), this);
        listed = false;
    }
}

void BoxCollider::DescribeFields(FieldList& fields)
{
    fields.Group("BoxCollider");
    DescribeCommonFields(fields);
    // The extents are saved as one vector but edited as three numbers, and both forms point at the
    // same storage.
    fields.Vec3Block("half extents", &halfExtents).SavedOnly();
    fields.Float("x size", &halfExtents.x).EditorOnly();
    fields.Float("y size", &halfExtents.y).EditorOnly();
    fields.Float("z size", &halfExtents.z).EditorOnly();
}

// Clamping has to follow the read, which would otherwise overwrite it. A stored half extent of -3
// becomes 0, a box flat along that axis.
void BoxCollider::Deserialize(Reader& reader)
{
    Component::Deserialize(reader);
    ClampCommonFields();
    halfExtents.x = std::max(halfExtents.x, 0.0f);
    halfExtents.y = std::max(halfExtents.y, 0.0f);
    halfExtents.z = std::max(halfExtents.z, 0.0f);
}

// ---- Sphere

SphereCollider::SphereCollider(bool enterList) : Collider(ComponentType::SphereCollider)
{
    listed = enterList;
    shapeType = ShapeSphere;
    restitution = 1.0f;
    radius = 1.0f;
    // Equal to the radius, since a sphere reaches exactly that far from its centre at any angle.
    broadPhaseSize = 1.0f;
    collisionGroup = 1;
    if (listed) {
        SphereColliderList().push_back(this);
    }
}

SphereCollider::SphereCollider(const SphereCollider& other) : Collider(other), radius(other.radius)
{
    listed = false;
}

SphereCollider::~SphereCollider()
{
    LeaveColliderList();
}

void SphereCollider::LeaveColliderList()
{
    if (listed) {
        RemoveFirst(SphereColliderList(), this);
        listed = false;
    }
}

void SphereCollider::DescribeFields(FieldList& fields)
{
    fields.Group("SphereCollider");
    DescribeCommonFields(fields);
    fields.Float("radius", &radius);
}

void SphereCollider::Deserialize(Reader& reader)
{
    Component::Deserialize(reader);
    ClampCommonFields();
    radius = std::max(radius, 0.0f);
}

// ---- Makers

BoxCollider* MakeBoxCollider(const Vec3& size, float restitution)
{
    BoxCollider* box = new BoxCollider();
    box->halfExtents = Vec3{size.x / 2.0f, size.y / 2.0f, size.z / 2.0f};
    // The reach is the distance from centre to corner, so it covers the box however it is turned.
    // A size of (4, 3, 0) gives half extents (2, 1.5, 0) and a reach of 2.5.
    box->broadPhaseSize = box->halfExtents.Length();
    box->restitution = restitution;
    return box;
}

SphereCollider* MakeSphereCollider(float radius, float restitution)
{
    SphereCollider* sphere = new SphereCollider();
    sphere->radius = radius;
    sphere->broadPhaseSize = radius;
    sphere->restitution = restitution;
    return sphere;
}

// ---- Group table

static uint8_t* MutableGroupMatrix()
{
    static uint8_t matrix[CollisionGroupCount * CollisionGroupCount] = {};
    static bool initialised = false;
    if (!initialised) {
        std::fill(std::begin(matrix), std::end(matrix), uint8_t{1});
        // Entry 0 is group 0 against itself: two colliders of group 0 do not collide, while every
        // other pairing starts out allowed.
        matrix[0] = 0;
        initialised = true;
    }
    return matrix;
}

const uint8_t* CollisionGroupMatrix()
{
    return MutableGroupMatrix();
}

bool GroupsCollide(int32_t a, int32_t b)
{
    // Both groups are clamped before indexing, so any integer stays inside the table. Group a
    // picks the row and b the column.
    return CollisionGroupMatrix()[ClampCollisionGroup(a) * CollisionGroupCount + ClampCollisionGroup(b)] != 0;
}

}  // namespace VornPhysics

VornPhysics::Collider* GetCollider(GameObject* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    // Assemblage parts and unlisted colliders are passed over.
    VornPhysics::Collider* candidates[] = {object->GetComponent<VornPhysics::PrimitiveAssemblage>(),
                                           object->GetComponent<VornPhysics::SphereCollider>(),
                                           object->GetComponent<VornPhysics::BoxCollider>()};
    // The array's order decides when several are listed: an assemblage comes before a sphere, and
    // a sphere before a box.
    for (VornPhysics::Collider* collider : candidates) {
        if (collider != nullptr && collider->InColliderList()) {
            return collider;
        }
    }
    return nullptr;
}
