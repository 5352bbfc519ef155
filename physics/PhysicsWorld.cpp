// The physics sub-step, the paused collision pass and event delivery.
#include "physics/PhysicsWorld.h"

#include <cstring>

#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "physics/InlineMath.h"
#include "physics/RigidBody.h"

namespace {

// The unturned orientation, whose matrix is the identity bit for bit.
bool IsUnturned(const Quaternion& q)
{
    static constexpr Quaternion unturned{};
    return std::memcmp(&q, &unturned, sizeof q) == 0;
}

}  // namespace

void RebuildTransformMatrix(Transform& transform)
{
    transform.matrix.rotation = IsUnturned(transform.orientation) ? Matrix33{} : transform.orientation.ToMatrix();
    transform.matrix.translation = transform.position;
}

std::vector<VornPhysics::Contact>& ContactList()
{
    static std::vector<VornPhysics::Contact> list;
    return list;
}

std::vector<TriggerPair>& TriggerPairList()
{
    static std::vector<TriggerPair> list;
    return list;
}

namespace {

// Transform::Update of every listed object, done inline: rotation from the
// orientation, translation from the position (a test keeps the two equal).
void RebuildListedTransforms()
{
    for (GameObject* object : GetObjectManager().GetObjects()) {
        if (Transform* transform = object->GetComponent<Transform>()) {
            RebuildTransformMatrix(*transform);
        }
    }
}

bool HasMousePicker(const GameObject* object)
{
    return object != nullptr && object->GetComponent(ComponentType::MouseComponent) != nullptr;
}

// The owner's position on its listed colliders, for the detection that
// follows in the same step.
void StampColliders(const GameObject* object, const Vec3& position, uint32_t stamp)
{
    VornPhysics::Collider* colliders[] = {object->GetComponent<VornPhysics::BoxCollider>(),
                                          object->GetComponent<VornPhysics::SphereCollider>(),
                                          object->GetComponent<VornPhysics::PrimitiveAssemblage>()};
    for (VornPhysics::Collider* collider : colliders) {
        if (collider != nullptr && collider->owner == object) {
            collider->stepPosition = position;
            collider->stepStamp = stamp;
        }
    }
}

uint32_t NextStepStamp()
{
    static uint32_t stamp = 0;
    if (++stamp == 0) {
        stamp = 1;
    }
    return stamp;
}

// One step up to its trigger delivery; its closing matrix rebuild is left
// to the caller. With the previous step's rebuild still owed, each object's
// matrix is rebuilt first (no object is changed between two steps).
void StepWithoutClosingRebuild(bool previousRebuildOwed)
{
    // Results hold object pointers until they are delivered: a sweep asked for
    // by a handler waits for the next frame's, and replaced components wait too.
    const ObjectHold hold;
    ContactList().clear();
    TriggerPairList().clear();

    // By index, re-reading the count: the list may grow, never shrinks here.
    // Each object's matrix is rebuilt right after its body moves: a body's
    // integration reads only its own matrix and other objects' positions, so
    // this is the same as integrating all, then rebuilding all. The
    // quadtree's root box and the colliders' places are gathered in the same
    // walk.
    const ObjectManager& manager = GetObjectManager();
    const uint32_t stamp = NextStepStamp();
    QuadTreeBoundsBuilder root;
    for (size_t i = 0; i < manager.ObjectCount(); ++i) {
        GameObject* object = manager.ObjectAt(i);
        Transform* transform = object->GetComponent<Transform>();
        // Whether the matrix's rotation was just built from the orientation
        // that is still there: then only its translation can be out of date.
        bool rotationCurrent = false;
        Quaternion built;
        if (previousRebuildOwed && transform != nullptr) {
            RebuildTransformMatrix(*transform);
            built = transform->orientation;
            rotationCurrent = true;
        }
        auto* body = object->GetComponent<VornPhysics::RigidBody>();
        if (body != nullptr && transform != nullptr) {
            body->Integrate(*transform);
            rotationCurrent = rotationCurrent && std::memcmp(&built, &transform->orientation, sizeof built) == 0;
        }
        if (transform != nullptr) {
            if (rotationCurrent) {
                transform->matrix.translation = transform->position;
            } else {
                RebuildTransformMatrix(*transform);
            }
            root.Add(transform->position);
            StampColliders(object, transform->position, stamp);
        }
    }
    DetectCollisionsWithin(root.Bounds(), stamp);
    ProcessContacts();
    DispatchTriggers();
}

}  // namespace

void PhysicsStep()
{
    PhysicsSteps(1);
}

void PhysicsSteps(int count)
{
    for (int step = 0; step < count; ++step) {
        StepWithoutClosingRebuild(step > 0);
    }
    if (count > 0) {
        const ObjectHold hold;
        RebuildListedTransforms();
    }
}

void PausedCollisionPass()
{
    const ObjectHold hold;
    TriggerPairList().clear();
    ContactList().clear();
    DetectCollisions();
    std::vector<TriggerPair>& pairs = TriggerPairList();
    for (size_t n = 0; n < pairs.size(); ++n) {
        const TriggerPair stored = pairs[n];
        if (!HasMousePicker(stored.self) && !HasMousePicker(stored.other)) {
            continue;
        }
        TriggerPair first{stored.self, stored.other};
        SendTriggerPairToComponents(stored.self, first);
        TriggerPair second{stored.other, stored.self};
        SendTriggerPairToComponents(stored.other, second);
    }
}

void ProcessContacts()
{
    std::vector<VornPhysics::Contact>& contacts = ContactList();
    // One contact at a time: both objects get their copy, then that contact is
    // resolved, then the next one is delivered. A body deleted by a handler is
    // cleared from the records (see ~RigidBody) and counts as immovable.
    for (size_t n = 0; n < contacts.size(); ++n) {
        VornPhysics::Contact copyA = contacts[n];
        if (copyA.bodyA != nullptr && copyA.bodyA->owner != nullptr) {
            SendContactToComponents(copyA.bodyA->owner, copyA);
        }
        VornPhysics::Contact copyB = contacts[n];
        if (copyB.bodyB != nullptr && copyB.bodyB->owner != nullptr) {
            std::swap(copyB.bodyA, copyB.bodyB);
            SendContactToComponents(copyB.bodyA->owner, copyB);
        }
        VornPhysics::Contact& contact = contacts[n];
        const float total = contact.TotalInverseMass();
        if (total > 0.0f) {
            contact.ResolveVelocity(total);
            contact.ResolveInterpenetration(total);
        }
    }
}

void DispatchTriggers()
{
    std::vector<TriggerPair>& pairs = TriggerPairList();
    for (size_t n = 0; n < pairs.size(); ++n) {
        const TriggerPair stored = pairs[n];
        TriggerPair first{stored.self, stored.other};
        SendTriggerPairToComponents(stored.self, first);
        TriggerPair second{stored.other, stored.self};
        SendTriggerPairToComponents(stored.other, second);
    }
}

void SendContactToComponents(GameObject* object, VornPhysics::Contact& contact)
{
    if (object == nullptr) {
        return;
    }
    const ActorScope acting(object);
    // Slots are re-read at each step; a handler may replace a component.
    for (size_t slot = 0; slot < ComponentTypeCount; ++slot) {
        if (Component* component = object->GetComponent(static_cast<ComponentType>(slot))) {
            component->OnCollision(contact);
        }
    }
}

void SendTriggerPairToComponents(GameObject* object, TriggerPair& pair)
{
    if (object == nullptr) {
        return;
    }
    const ActorScope acting(object);
    for (size_t slot = 0; slot < ComponentTypeCount; ++slot) {
        if (Component* component = object->GetComponent(static_cast<ComponentType>(slot))) {
            component->OnTrigger(pair);
        }
    }
}
