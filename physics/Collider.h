// Colliders: box, sphere and compound shapes with their contact properties,
// the global lists of each kind, and the collision-group table.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Matrix34.h"
#include "core/Quaternion.h"
#include "core/Vec3.h"
#include "objects/Component.h"

class GameObject;

namespace VornPhysics {

enum ShapeType : int32_t { ShapeBox = 0, ShapeSphere = 1, ShapeAssemblage = 2 };

constexpr int32_t CollisionGroupCount = 15;

// Group number brought into 0..14.
inline int32_t ClampCollisionGroup(int32_t group)
{
    return group < 0 ? 0 : (group > CollisionGroupCount - 1 ? CollisionGroupCount - 1 : group);
}

class Collider : public Component {
public:
    explicit Collider(ComponentType type) : Component(type) {}
    // Copies the shape properties and the owner.
    Collider(const Collider& other);

    float broadPhaseSize = 0.0f;   // radius of a circle round the owner holding the shape
    int32_t shapeType = ShapeBox;  // saved and loaded; tests dispatch on GetShapeType()
    float restitution = 0.0f;
    bool ghost = false;      // overlaps become trigger pairs, never contacts
    bool hasOffset = false;  // set on the parts of an assemblage
    int32_t collisionGroup = 1;
    // The owner's position as the physics step's walk read it; the detection
    // of that step uses it while stepStamp is the step's stamp.
    Vec3 stepPosition;
    uint32_t stepStamp = 0;

    // The collider's real kind.
    virtual int32_t GetShapeType() const = 0;
    // Takes the collider out of its global list for good: it no longer collides.
    virtual void LeaveColliderList() = 0;
    // Replaced or removed while in use: it collides no more, freed at the sweep.
    void OnRetired() override { LeaveColliderList(); }
    // Whether the collider is in its global list (parts and retired ones are not).
    bool InColliderList() const { return listed; }
    void SetCollisionGroup(int32_t group);

protected:
    // The fields every kind has: size, type, restitution, ghost flag and
    // collision group; the bar shows all but the type, the size read-only.
    void DescribeCommonFields(FieldList& fields);
    // After reading: no negative reach, the group inside the table.
    void ClampCommonFields();

    bool listed = false;
};

// A box's world placement and its inverse, kept for one detection pass.
struct BoxFrame {
    uint32_t pass = 0;
    Matrix34 world;
    Matrix34 inverse;
    Vec3 reach;                 // half size of the world-axis box around the turned box
    Vec3 rowLengths;            // how far a unit length in the box's frame reaches along each world axis
    float conditioning = 0.0f;  // |rotation| × |inverse|; rigid turns stay at or below 3
    bool quickReject = false;   // the world-axis early out is sound for this placement
};

class BoxCollider : public Collider {
public:
    static constexpr ComponentType Type = ComponentType::BoxCollider;
    Vec3 halfExtents;
    // Filled by the narrow phase; valid only during the pass that filled it.
    BoxFrame frame;

    // Entered in the global box list; a part (enterList false) is not.
    explicit BoxCollider(bool enterList = true);
    BoxCollider(const BoxCollider& other);
    BoxCollider& operator=(const BoxCollider&) = delete;
    ~BoxCollider() override;
    int32_t GetShapeType() const override { return ShapeBox; }
    void LeaveColliderList() override;
    void DescribeFields(FieldList& fields) override;
    void Deserialize(Reader& reader) override;
};

class SphereCollider : public Collider {
public:
    static constexpr ComponentType Type = ComponentType::SphereCollider;
    float radius = 0.0f;

    explicit SphereCollider(bool enterList = true);
    SphereCollider(const SphereCollider& other);
    SphereCollider& operator=(const SphereCollider&) = delete;
    ~SphereCollider() override;
    int32_t GetShapeType() const override { return ShapeSphere; }
    void LeaveColliderList() override;
    void DescribeFields(FieldList& fields) override;
    void Deserialize(Reader& reader) override;
};

struct BoxPart {
    BoxCollider box;
    Vec3 offset;          // in the owner's frame
    Quaternion rotation;  // turns the part within the owner's frame
};

struct SpherePart {
    SphereCollider sphere;
    Vec3 offset;
    Quaternion rotation;
};

class PrimitiveAssemblage : public Collider {
public:
    static constexpr ComponentType Type = ComponentType::PrimitiveAssemblage;
    std::vector<BoxPart> boxParts;
    std::vector<SpherePart> sphereParts;

    PrimitiveAssemblage();
    ~PrimitiveAssemblage() override;
    int32_t GetShapeType() const override { return ShapeAssemblage; }
    void LeaveColliderList() override;
    // Shows the common fields; an assemblage is built in code and never saved.
    void DescribeFields(FieldList& fields) override;
    void Serialize(Writer& writer) override { (void)writer; }
    void Deserialize(Reader& reader) override { (void)reader; }

    // Size is the full size; angle in degrees about z.
    void AddBoxPart(Vec3 size, Vec3 offset, float angle);
    void RecomputeBroadPhaseSize();
};

// Global lists, in order of creation.
std::vector<BoxCollider*>& BoxColliderList();
std::vector<SphereCollider*>& SphereColliderList();
std::vector<PrimitiveAssemblage*>& AssemblageList();

// Size is the full size of the box.
BoxCollider* MakeBoxCollider(const Vec3& size, float restitution);
SphereCollider* MakeSphereCollider(float radius, float restitution);

// The owner's world matrix turned into a part's world matrix.
void BoxPartTransform(const BoxPart& part, Matrix34& m);
void PartTransform(const Vec3& offset, const Quaternion& rotation, Matrix34& m);

// 15 × 15 table, entry [a * 15 + b]; every pair is tested but group 0 with group 0.
const uint8_t* CollisionGroupMatrix();
// Whether colliders of these two groups are tested; groups out of range are clamped.
bool GroupsCollide(int32_t a, int32_t b);

}  // namespace VornPhysics

// The object's assemblage, else its sphere, else its box, else null; only
// colliders in their global list count.
VornPhysics::Collider* GetCollider(GameObject* object);
