// Compound collider: boxes placed around the owner, and part placement.
#include "physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "objects/FieldList.h"

namespace VornPhysics {

// Builds a compound collider out of boxes and works out where a part sits for a given owner
// matrix. Construction puts the collider on the shared AssemblageList, and LeaveColliderList takes
// it off again. AddBoxPart copies restitution and owner into the part as they stand at that call,
// then has broadPhaseSize grown to cover it.
PrimitiveAssemblage::PrimitiveAssemblage() : Collider(ComponentType::PrimitiveAssemblage)
{
    listed = true;
    broadPhaseSize = 0.0f;
    shapeType = ShapeAssemblage;
    restitution = 0.0f;
    collisionGroup = 1;
    AssemblageList().push_back(this);
}

PrimitiveAssemblage::~PrimitiveAssemblage()
{
    LeaveColliderList();
}

void PrimitiveAssemblage::LeaveColliderList()
{
    // The flag makes a second call return at once, so the destructor may follow an earlier
    // removal.
    if (!listed) {
        return;
    }
    listed = false;
    auto& list = AssemblageList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        list.erase(it);
    }
}

void PrimitiveAssemblage::DescribeFields(FieldList& fields)
{
    // In whatever group is open.
    DescribeCommonFields(fields);
}

void PrimitiveAssemblage::AddBoxPart(Vec3 size, Vec3 offset, float angle)
{
    // Half the angle, in radians: 90 degrees gives 0.785 and the quaternion (0.707, 0, 0, 0.707),
    // a turn about z.
    const float a = angle * 3.1415927f / 180.0f * 0.5f;
    BoxPart part{BoxCollider(false), offset, Quaternion{std::cos(a), 0.0f, 0.0f, std::sin(a)}};
    BoxCollider& box = part.box;
    box.halfExtents = Vec3{size.x / 2.0f, size.y / 2.0f, size.z / 2.0f};
    box.broadPhaseSize = box.halfExtents.Length();
    box.shapeType = ShapeBox;
    box.restitution = restitution;
    box.ghost = false;
    box.hasOffset = true;
    box.collisionGroup = 1;
    box.owner = owner;
    boxParts.push_back(part);
    RecomputeBroadPhaseSize();
}

void PrimitiveAssemblage::RecomputeBroadPhaseSize()
{
    // Starting from the present size means the result can grow but never shrink.
    float s = broadPhaseSize;
    for (const BoxPart& part : boxParts) {
        const float v = part.offset.Length() + part.box.broadPhaseSize;
        if (v > s) {
            s = v + 4.0f;
        }
    }
    for (const SpherePart& part : sphereParts) {
        const float v = part.offset.Length() + part.sphere.broadPhaseSize;
        if (v > s) {
            s = v;
        }
    }
    broadPhaseSize = s;
}

void PartTransform(const Vec3& offset, const Quaternion& rotation, Matrix34& m)
{
    Vec3 r = m.rotation.MultiplyVector(offset);
    const float length = r.Length();
    // Rescaling keeps the part at its own distance when the matrix also scales: offset (3, 4, 0)
    // doubled to length 10 comes back to 5. A zero offset skips the division.
    if (length > 0.0f) {
        r = Vec3{r.x / length, r.y / length, r.z / length} * offset.Length();
    }
    m.translation = m.translation + r;
    rotation.ToMatrix().Multiply(m.rotation, m.rotation);
}

void BoxPartTransform(const BoxPart& part, Matrix34& m)
{
    PartTransform(part.offset, part.rotation, m);
}

}  // namespace VornPhysics
