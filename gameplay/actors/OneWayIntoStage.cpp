// Stage entry through the walls.
#include "gameplay/actors/OneWayIntoStage.h"

#include <cmath>

#include "core/Serializer.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"

void OneWayIntoStage::Update(float dt)
{
    (void)dt;
    if (owner == nullptr)
        return;
    VornPhysics::Collider* collider = GetCollider(owner);
    auto* body = owner->GetComponent<VornPhysics::RigidBody>();
    if (firstUpdate) {
        if (body != nullptr) {
            // Bodies store the inverse, so it is turned into a mass here and back once inside: 2
            // is kept as 0.5 and returns as 2. Zero stays zero both ways, which avoids dividing by
            // it.
            savedMass = body->inverseMass != 0.0f ? 1.0f / body->inverseMass : 0.0f;
            body->inverseMass = 0.0f;
        }
        if (collider != nullptr)
            collider->SetCollisionGroup(0);
        // This must run just once, since a second pass would save the inverse mass already set to
        // 0.
        firstUpdate = false;
    }

    const Vec3 position = owner->GetComponent<Transform>()->position;
    // The reach narrows the stage on every side: with a size of 1, inside means |x| below 14 and
    // |y| below 9.
    const float reach = collider != nullptr ? collider->broadPhaseSize : 0.0f;
    const bool inside =
        std::fabs(position.x) < StageHalfWidth - reach && std::fabs(position.y) < StageHalfHeight - reach;
    if (!inside)
        return;
    // This repeats on every update spent inside, so an inverse mass set elsewhere is overwritten.
    // Drifting out again does not restore group 0.
    if (collider != nullptr)
        collider->SetCollisionGroup(1);
    if (body != nullptr)
        body->inverseMass = savedMass != 0.0f ? 1.0f / savedMass : 0.0f;
}

void OneWayIntoStage::DescribeFields(FieldList& fields)
{
    fields.Group(Key);
    fields.Float("Butts", &editorValue).EditorOnly();
}

void OneWayIntoStage::Serialize(Writer& writer)
{
    writer.WriteBool("Butts", true);
}

void OneWayIntoStage::Deserialize(Reader& reader)
{
    (void)reader.ReadBool();
}

Script* CreateOneWayIntoStage()
{
    return new OneWayIntoStage();
}
