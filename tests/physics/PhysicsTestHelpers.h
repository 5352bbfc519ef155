// Shared set-up for the physics tests: registered types, an empty object
// list, the mouse moved out of the way, and builders for bodies and shapes.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/GameTime.h"
#include "game/Registration.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Script.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidBody.h"

inline void ClearPhysicsObjects()
{
    ObjectManager& manager = GetObjectManager();
    for (GameObject* object : manager.GetObjects()) {
        object->alive = false;
    }
    manager.DestroyDeadObjects();
    ContactList().clear();
    TriggerPairList().clear();
}

// Counts the contacts and trigger pairs its object receives.
class ContactProbe : public Script {
public:
    void OnCollision(VornPhysics::Contact& contact) override
    {
        ++collisions;
        last = contact;
        if (onCollision) {
            onCollision(contact);
        }
    }
    void OnTrigger(TriggerPair& pair) override
    {
        ++triggers;
        lastTrigger = pair;
    }
    const char* GetName() const override { return "contactprobe"; }

    int collisions = 0;
    int triggers = 0;
    VornPhysics::Contact last;
    TriggerPair lastTrigger;
    std::function<void(VornPhysics::Contact&)> onCollision;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitObjectSystem();
        ClearPhysicsObjects();
        // The mouse object's ghost point would touch shapes at the origin.
        GetObjectManager().GetMouseObject()->GetComponent<Transform>()->position = Vec3{5000.0f, 5000.0f, 0.0f};
        GetObjectManager().GetMouseObject()->GetComponent<Transform>()->Update(0.0f);
        SetTimeStep(NominalTimeStep);
        SetPhysicsSubStepTime(NominalTimeStep * OneThird);
        SetGameClock(0.0f);
    }
    void TearDown() override { ClearPhysicsObjects(); }

    static GameObject* MakeObject()
    {
        ObjectManager& manager = GetObjectManager();
        return manager.GetObject(manager.CreateObject());
    }

    // A listed object with a body and a sphere (scale.x is the radius) or a
    // flat box (scale is the full size), matrix rebuilt.
    static GameObject* MakeBody(int shape, const Vec3& position, const Vec3& scale, float mass = 1.0f,
                                float restitution = 1.0f, const Vec3& velocity = Vec3{})
    {
        GameObject* object = MakeObject();
        AttachPhysics(object, PhysicsDef{static_cast<AttachShape>(shape), restitution, scale, position, 0.0f, velocity,
                                         Vec3{}, mass, false, Vec3{}});
        object->GetComponent<Transform>()->Update(0.0f);
        return object;
    }

    static GameObject* MakeSphere(const Vec3& position, float radius, float mass = 1.0f)
    {
        return MakeBody(AttachSphere, position, Vec3{radius, radius, 0.0f}, mass);
    }

    static VornPhysics::RigidBody* Body(GameObject* object) { return object->GetComponent<VornPhysics::RigidBody>(); }

    static Transform* Pose(GameObject* object) { return object->GetComponent<Transform>(); }

    static ContactProbe* AddProbe(GameObject* object)
    {
        ScriptBox* box = object->GetComponent<ScriptBox>();
        if (box == nullptr) {
            box = object->AddComponent(new ScriptBox());
        }
        auto* probe = new ContactProbe();
        box->AddScript(probe);
        return probe;
    }
};
