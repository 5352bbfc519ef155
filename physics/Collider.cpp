// Box and sphere colliders, their global lists, saving, and the group table.
#include "physics/Collider.h"

#include <algorithm>

#include "core/Serializer.h"
#include "objects/EditorVars.h"
#include "objects/GameObject.h"

namespace VornPhysics {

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

void Collider::SerializeCommon(Writer& writer) const
{
    writer.WriteFloat("size", broadPhaseSize);
    writer.WriteInt("type", shapeType);
    writer.WriteFloat("restitution", restitution);
    writer.WriteBool("ghost", ghost);
    writer.WriteUnsigned("collision group", static_cast<uint32_t>(collisionGroup));
}

void Collider::DeserializeCommon(Reader& reader)
{
    // A broken file must not give a negative reach or a group outside the table.
    broadPhaseSize = std::max(reader.ReadFloat(broadPhaseSize), 0.0f);
    shapeType = reader.ReadInt();
    restitution = reader.ReadFloat(restitution);
    ghost = reader.ReadBool();
    collisionGroup = ClampCollisionGroup(reader.ReadInt());
}

template <typename T>
static void RemoveFirst(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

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

BoxCollider::BoxCollider(const BoxCollider& other) : Collider(other), halfExtents(other.halfExtents)
{
    frame = BoxFrame{};
    listed = false;
}

BoxCollider::~BoxCollider()
{
    LeaveColliderList();
}

void BoxCollider::LeaveColliderList()
{
    if (listed) {
        RemoveFirst(BoxColliderList(), this);
        listed = false;
    }
}

void BoxCollider::Serialize(Writer& writer)
{
    writer.BeginComponent("BoxCollider");
    SerializeCommon(writer);
    halfExtents.Serialize(writer);
    writer.EndBlock();
}

void BoxCollider::Deserialize(Reader& reader)
{
    DeserializeCommon(reader);
    halfExtents.Deserialize(reader);
    halfExtents.x = std::max(halfExtents.x, 0.0f);
    halfExtents.y = std::max(halfExtents.y, 0.0f);
    halfExtents.z = std::max(halfExtents.z, 0.0f);
}

void Collider::ShowCommonInEditor()
{
    EditorVars::AddFloatVar("broad phase size", &broadPhaseSize, false);
    EditorVars::AddFloatVar("restitution", &restitution, true);
    EditorVars::AddBoolVar("isGhost", &ghost);
    // Groups outside 0..14 are clamped wherever they are used.
    EditorVars::AddUIntVar("collision group", reinterpret_cast<uint32_t*>(&collisionGroup));
}

void BoxCollider::ShowInEditor()
{
    EditorVars::PushGroup("BoxCollider");
    ShowCommonInEditor();
    EditorVars::AddFloatVar("x size", &halfExtents.x, true);
    EditorVars::AddFloatVar("y size", &halfExtents.y, true);
    EditorVars::AddFloatVar("z size", &halfExtents.z, true);
    EditorVars::PopGroup();
}

// ---- Sphere

SphereCollider::SphereCollider(bool enterList) : Collider(ComponentType::SphereCollider)
{
    listed = enterList;
    shapeType = ShapeSphere;
    restitution = 1.0f;
    radius = 1.0f;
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

void SphereCollider::Serialize(Writer& writer)
{
    writer.BeginComponent("SphereCollider");
    SerializeCommon(writer);
    writer.WriteFloat("radius", radius);
    writer.EndBlock();
}

void SphereCollider::Deserialize(Reader& reader)
{
    DeserializeCommon(reader);
    radius = std::max(reader.ReadFloat(radius), 0.0f);
}

void SphereCollider::ShowInEditor()
{
    EditorVars::PushGroup("SphereCollider");
    ShowCommonInEditor();
    EditorVars::AddFloatVar("radius", &radius, true);
    EditorVars::PopGroup();
}

// ---- Makers

BoxCollider* MakeBoxCollider(const Vec3& size, float restitution)
{
    BoxCollider* box = new BoxCollider();
    box->halfExtents = Vec3{size.x / 2.0f, size.y / 2.0f, size.z / 2.0f};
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
    for (VornPhysics::Collider* collider : candidates) {
        if (collider != nullptr && collider->InColliderList()) {
            return collider;
        }
    }
    return nullptr;
}
