// A puller that steers a body toward a target with a sideways wobble: it sets
// the body's acceleration (not a force), so mass plays no part.
#pragma once

#include "objects/ObjectRef.h"
#include "physics/ForceGenerator.h"

class Transform;

namespace VornPhysics {

class WobblyPuller : public ForceGenerator {
public:
    float forwardPower = 0.0f;
    float _sidewaysPower = 0.0f;
    float _sidewaysPeriod = 0.0f;  // game seconds between flips
    float _lastWobbleTime = 0.0f;
    bool _wobbleBackwards = false;

    WobblyPuller(Transform* target, float forwardPower, float sidewaysPower, float sidewaysPeriod);

    static constexpr const char* Key = "wobblypuller";
    const char* GetName() const override { return Key; }
    void UpdateForce(RigidBody* body) override;
    // The fields without the generators' save id.
    void Serialize(Writer& writer) override;
    void Deserialize(Reader& reader) override;
    void DescribeFields(FieldList& fields) override;

    void SetTarget(Transform* target);
    // The target's Transform, or null once its object is gone.
    Transform* GetTarget() const;

private:
    // A listed target is found again by id every time, so a destroyed one is
    // never used; permanent objects (mouse, camera) are kept by pointer.
    ObjectRef listedTarget;
    Transform* permanentTarget = nullptr;
};

}  // namespace VornPhysics

// Creation function of "wobblypuller": pulls toward the mouse object.
Script* CreateWobblyPuller();
