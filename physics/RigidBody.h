// Bodies: the component that makes an object move. Position and orientation
// belong to the owner's Transform; integration writes them directly.
#pragma once

#include <vector>

#include "core/Matrix33.h"
#include "core/Vec3.h"
#include "objects/Component.h"

class Transform;

namespace VornPhysics {

class ForceGenerator;

// sqrt(0.997) in single precision: 15 sub-steps keep about 0.9777 of a velocity.
float DefaultDamping();

// Linear motion; only ever the base part of a RigidBody.
class PointMass : public Component {
public:
    explicit PointMass(ComponentType type) : Component(type) {}

    Vec3 velocity;
    Vec3 acceleration;  // added every sub-step, scaled by the sub-step length
    Vec3 forceTotal;    // gathered from generators, applied and cleared each sub-step
    float damping = 1.0f;
    float savedDamping = 0.0f;     // slow motion parks the damping here
    bool hasSavedDamping = false;  // whether savedDamping holds one (a damping of 0 is one too)
    float inverseMass = 1.0f;      // 0 is immovable
};

class RigidBody : public PointMass {
public:
    static constexpr ComponentType Type = ComponentType::RigidBody;

    Vec3 angularVelocity;
    Vec3 torque;
    Matrix33 localInverseInertia;
    Matrix33 worldInverseInertia;
    bool rotationLocked_ = false;
    // Generators acting on this body, called in order; not owned.
    std::vector<ForceGenerator*> generators;
    // Springs based on this body's object; filled when such a spring is saved.
    std::vector<ForceGenerator*> anchoredGenerators;

    RigidBody(const Vec3& velocity, const Vec3& acceleration, bool rotationLocked, const Vec3& angularVelocity,
              float mass);
    ~RigidBody() override;
    // Replaced while in use: out of the contact records now, freed at the sweep.
    void OnRetired() override;

    // One physics sub-step of this body.
    void Integrate();
    // The same, with the owner's Transform already at hand.
    void Integrate(Transform& transform);
    // Inverse of the world inverse inertia, or the identity when that is singular.
    Matrix33 GetWorldInertiaTensor() const;

    // The saved values; the block then ends in two counts, each followed by a
    // list of generator ids, written by hand. The bar is written by hand too:
    // it shows a rotation worked out from the pose and each generator's own
    // entries, in an order of its own.
    void DescribeFields(FieldList& fields) override;
    void Serialize(Writer& writer) override;
    void Deserialize(Reader& reader) override;
    void ShowInEditor() override;

private:
    // Clears this body from the contact records.
    void LeaveContacts();
};

}  // namespace VornPhysics
