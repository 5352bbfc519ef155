// Physics entries of the component factory and the script registry.
#include "physics/PhysicsRegistration.h"

#include "objects/ComponentFactory.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/PermanentObjects.h"
#include "objects/ScriptRegistry.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/ForceGenerator.h"
#include "physics/GravityGenerator.h"
#include "physics/RigidBody.h"
#include "physics/Spring.h"
#include "physics/WobblyPuller.h"

namespace {

// The force-generator scripts, registered in this order.
const ScriptEntry PhysicsScripts[] = {
    {VornPhysics::GravityGenerator::Key, CreateGravityGenerator},
    {VornPhysics::Spring::Key, CreateSpring},
    {VornPhysics::WobblyPuller::Key, CreateWobblyPuller},
};

// Each call allocates a new body, and nothing here keeps or deletes it, so the caller takes it
// over.
Component* CreateRigidBody()
{
    return new VornPhysics::RigidBody(Vec3{}, Vec3{}, false, Vec3{}, 1.0f);
}

// No owner is passed in. StampColliders skips a collider until its owner is the object that holds
// it.
Component* CreateBoxCollider()
{
    return new VornPhysics::BoxCollider();
}

Component* CreateSphereCollider()
{
    return new VornPhysics::SphereCollider();
}

// The mouse object: a ghost sphere of radius 0, so it reports what lies
// under a single point.
void BuildMouseBody(GameObject& mouse)
{
    // Attaching comes first because the sphere is looked up on the object afterwards; if none is
    // found, the object stays as attached.
    AttachPhysics(&mouse, PhysicsDef{});
    if (auto* sphere = mouse.GetComponent<VornPhysics::SphereCollider>()) {
        // Ghost overlaps go to TriggerPairList, the only list PausedCollisionPass delivers from,
        // and are never resolved as contacts.
        sphere->ghost = true;
        sphere->radius = 0.0f;
        // Held apart from the radius, so a change to one needs a matching change to the other.
        sphere->broadPhaseSize = 0.0f;
    }
}

}  // namespace

// Hands over function pointers and calls none of the creators or builders itself.
void RegisterPhysicsTypes()
{
    RegisterComponentCreator(ComponentType::RigidBody, CreateRigidBody);
    RegisterComponentCreator(ComponentType::SphereCollider, CreateSphereCollider);
    RegisterComponentCreator(ComponentType::BoxCollider, CreateBoxCollider);

    RegisterScripts(PhysicsScripts);

    SetPermanentPartBuilder(PermanentPart::MouseBody, BuildMouseBody);

    ForceGeneratorSaveHooks hooks;
    hooks.existingHolder = ExistingForceBoxObject;
    hooks.resetSaveIds = ResetForceGeneratorSaveIds;
    SetForceGeneratorSaveHooks(hooks);
}
