// A spring pulling a body toward another object (its base), found by id.
#pragma once

#include "objects/ObjectRef.h"
#include "physics/ForceGenerator.h"

namespace VornPhysics {

class Spring : public ForceGenerator {
public:
    ObjectRef base;
    float springConstant_ = 0.0f;
    float restLength_ = 0.0f;
    // Saved, loaded and shown; nothing acts on them.
    float breakLength_ = 0.0f;
    bool breakIfOverLength_ = false;
    bool breakable_ = false;

    Spring(GameObject* base, float springConstant, float restLength);

    static constexpr const char* Key = "spring";
    const char* GetName() const override { return Key; }
    void UpdateForce(RigidBody* body) override;
    void SetBase(GameObject* object) override;
    bool IsValid() const override;
    // The fields, then the spring is listed with its base's body.
    void Serialize(Writer& writer) override;
    void DescribeFields(FieldList& fields) override;

private:
    GameObject* FindBase() const;
};

}  // namespace VornPhysics

// Creation function of "spring": no base, zero values until read.
Script* CreateSpring();
