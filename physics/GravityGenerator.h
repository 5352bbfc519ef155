// Constant gravity: the same velocity change for every body that can move.
#pragma once

#include "core/Vec3.h"
#include "physics/ForceGenerator.h"

namespace VornPhysics {

class GravityGenerator : public ForceGenerator {
public:
    Vec3 gravity;  // units per second squared

    explicit GravityGenerator(const Vec3& gravity);

    static constexpr const char* Key = "gravity";
    const char* GetName() const override { return Key; }
    void UpdateForce(RigidBody* body) override;
    void DescribeFields(FieldList& fields) override;
};

}  // namespace VornPhysics

// Creation function of "gravity": pulls down at 1 unit/s².
Script* CreateGravityGenerator();
